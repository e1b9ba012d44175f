#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>
#include <QString>

#include <optional>

// One entry of the "Important Information" section.
struct LogisticsEntry {
    enum class Form {
        InfoBox, // a boxed paragraph with an optional title
        Bullet   // an arrow and one line
    };

    Form form = Form::Bullet;
    std::optional<QString> title; // an information box's title
    QString text;                 // the box's content, or the bullet's line

    bool operator==(const LogisticsEntry &) const = default;
};

// The entries of "trip_logistics", in list order: an object holding "content" is an information
// box ("title" optional); any other object is a bullet with its "item", else its own text form;
// anything else is a bullet with its text form.
QList<LogisticsEntry> logisticsEntries(const RawJsonList &items);
