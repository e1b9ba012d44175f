#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QColor>
#include <QList>
#include <QString>

// One card of the "Accommodation Options" section.
struct AccommodationOption {
    QString type;        // may be empty
    QString description; // shown when not empty
    QString icon;        // apartment, cabin, star or house
    QColor color;

    bool operator==(const AccommodationOption &) const = default;
};

// The cards of "accommodation_types", in list order. An object gives "type", "description" and
// "icon" (default "home"), whose name picks the icon and colour ("building" an apartment in blue,
// "tent" a cabin in green, "star" a star in amber, anything else a house in orange); a "color"
// then replaces the colour ("blue", "green", "purple", "red", anything else orange). Any other
// value is a type of its own text form, with a house in orange and no description.
QList<AccommodationOption> accommodationOptions(const RawJsonList &items);
