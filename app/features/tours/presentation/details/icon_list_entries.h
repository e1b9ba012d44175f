#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// One entry of an icon-list section ("What to Bring", "Requirements", "Equipment Provided").
struct IconListEntry {
    enum class Form {
        Group, // a box with an icon, the group's name and its lines
        Line   // a single line with a dot
    };

    Form form = Form::Line;
    QString text;      // the line, or the group's name
    QStringList lines; // a group's lines
    QColor accent;     // dot, icon and box colour
    QString icon;      // a group's icon name; empty for a line

    bool operator==(const IconListEntry &) const = default;
};

// The entries of one icon list, in list order. The item forms:
//  - group: an object with both "category" and "items" ("color" optional);
//  - line object: any other object ("item", else the object's own text form; "category" and
//    "color" pick the accent);
//  - plain value: anything else, its text form, in the primary orange.
// The accent comes from "color" ("blue"/"primary", "green", "orange", "purple", "red", else the
// primary orange), then the category may override it ("cycling equipment" blue, "safety
// equipment" green, "support" orange), and for a group also pick its icon (a bicycle, a shield,
// a support agent; else `sectionIcon`).
QList<IconListEntry> iconListEntries(const RawJsonList &items, const QString &sectionIcon);

// The accent named by an item's "color" value.
QColor iconListAccent(const nlohmann::ordered_json &color);
