/*
 * Builds the items of the Tour Locations section, with the starting point listed before the ending
 * point.
 */
#include "features/tours/presentation/details/tour_locations.h"

#include "core/theme/material_colors.h"

QList<TourLocationItem> tourLocations(const TourDetailEntity &tour)
{
    QList<TourLocationItem> items;
    // A location that is present but empty counts as absent. visibleSections uses the same test,
    // so that section appears only when at least one item comes out of here.
    if (tour.startingLocation && !tour.startingLocation->isEmpty())
        items << TourLocationItem{QStringLiteral("Starting Point"), *tour.startingLocation,
                                  QStringLiteral("play_circle_outline"), QColor::fromRgba(material_colors::green)};
    if (tour.endingLocation && !tour.endingLocation->isEmpty())
        items << TourLocationItem{QStringLiteral("Ending Point"), *tour.endingLocation, QStringLiteral("flag"),
                                  QColor::fromRgba(material_colors::red)};
    return items;
}
