#pragma once

#include <QColor>
#include <QString>

#include "features/tours/domain/entities/tour_entity.h"

// Everything a tour card shows, worked out from the tour: the texts exactly as they appear, which
// optional parts appear at all, and the colours that depend on the tour. The card only lays it out.
// The tour's own texts (title, category, difficulty) come shortened by display_text.
struct TourCardView {
    qint64 id = 0;
    QString title;
    QString imageUrl;           // the "featured_image" address as sent; empty: the placeholder
    bool featured = false;      // the "Featured" badge
    bool discounted = false;    // the discount badge and the struck full price
    QString discountText;       // "-20%"
    QString durationText;       // "3 days", or empty (the pill still shows)
    bool hasCategory = false;   // the category chip
    QString categoryName;
    QString difficultyText;     // as received
    QColor difficultyColor;
    bool showsDistance = false;
    QString distanceText;       // "13 km"
    bool showsRating = false;   // the star, the rating and the bookings count
    QString ratingText;         // "4.3"
    QString bookingsText;       // "(12)"
    QString originalPriceText;  // "$100", when discounted
    QString priceText;          // "80" (the "$" is drawn smaller, before it)

    bool operator==(const TourCardView &) const = default;
};

namespace tour_card {

TourCardView present(const TourEntity &tour);

// The colour of a difficulty word, whatever its letter case: easy green, moderate orange, hard and
// challenging red, extreme purple, anything else grey.
QColor difficultyColor(const QString &difficulty);

} // namespace tour_card
