#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Everything the details page draws for one loaded tour, worked out once by the presenters and
// laid out for QML: lists of plain maps whose keys the page's widgets bind to.
struct TourDetailsContent {
    QString title;               // the header's, shortened by display_text
    QVariantMap prices;          // price, discounted, fullPrice, saveBadge
    QVariantList chips;          // {icon, text, color}
    QStringList galleryImages;
    QVariantList sections;       // {key, title, icon}, in order
    QString description;
    bool hasShortDescription = false;
    QString shortDescription;
    QString highlights;
    QStringList includedLines;
    QStringList excludedLines;
    bool showsExcluded = false;  // the not-included part: a not-included text that is not empty
    QVariantList itinerary;      // {dayNumber, title, description, hasDistance, distance, hasHighlights, highlights}
    QVariantList whatToBring;    // {group, text, lines, accent, icon}
    QVariantList requirements;
    QVariantList equipment;
    QVariantList accommodation;  // {type, description, icon, color}
    QVariantList logistics;      // {infoBox, hasTitle, title, text}
    QVariantList pricingRows;    // {groupLabel, perPerson, savings, hasSavings, highlighted}
    QVariantList locations;      // {label, location, icon, color}
    QVariantList reviews;        // {avatarLetter, name, filledStars, hasDate, date, comment}
};

TourDetailsContent tourDetailsContent(const TourDetailEntity &tour);
