#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QColor>
#include <QList>
#include <QString>

// One item of the "Tour Locations" section.
struct TourLocationItem {
    QString label; // "Starting Point" or "Ending Point"
    QString location;
    QString icon;
    QColor color;

    bool operator==(const TourLocationItem &) const = default;
};

// The starting point (green) and the ending point (red), each only when its text is not empty.
QList<TourLocationItem> tourLocations(const TourDetailEntity &tour);
