#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>
#include <QString>

#include <optional>

// One day card of the "Daily Itinerary" section.
struct ItineraryDay {
    QString dayNumber;                  // the "day_number" text form, else the position from 1
    QString title;                      // may be empty
    QString description;                // shown when not empty
    std::optional<QString> distance;    // "42.5 km", "42 km", "42.0 km"; none without "distance"
    std::optional<QString> highlights;  // the star line; none when absent or its text is empty

    bool operator==(const ItineraryDay &) const = default;
};

// The day cards of "itinerary_items", in list order. An element that is not an object becomes a
// day titled with its text form ("Rest day"); a null element is skipped. Positions always count
// every element, so the days after a skipped one keep their numbers.
QList<ItineraryDay> itineraryDays(const RawJsonList &items);
