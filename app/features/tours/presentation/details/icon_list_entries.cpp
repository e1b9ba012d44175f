/*
 * Builds the entries of one icon-list section from raw JSON items. A plain value becomes a dotted
 * line in the theme's primary colour. An object becomes a group box when it holds both "category"
 * and "items", and a line otherwise. An object's accent is set in two steps: first from "color"
 * through iconListAccent, then overridden by a recognised category, whose style also picks a
 * group's icon.
 */
#include "features/tours/presentation/details/icon_list_entries.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_colors.h"
#include "core/json/json_read.h"
#include "features/tours/presentation/details/raw_item_text.h"

namespace {

using Json = nlohmann::ordered_json;

struct CategoryStyle {
    QColor accent;
    QString icon;
};

// The three categories that restyle an entry; nothing for any other.
std::optional<CategoryStyle> categoryStyle(const Json &category)
{
    const QString name = raw_item::lowerName(category);
    if (name == QLatin1String("cycling equipment"))
        return CategoryStyle{QColor::fromRgba(material_colors::blue), QStringLiteral("pedal_bike")};
    if (name == QLatin1String("safety equipment"))
        return CategoryStyle{QColor::fromRgba(material_colors::green), QStringLiteral("shield")};
    if (name == QLatin1String("support"))
        return CategoryStyle{QColor::fromRgba(material_colors::orange), QStringLiteral("support_agent")};
    return std::nullopt;
}

QColor accentOf(const Json &object)
{
    const auto color = object.find("color");
    // A missing or null "color" gives AppTheme::primary() directly; an unrecognised name reaches
    // the same colour through iconListAccent.
    return color == object.end() || color->is_null() ? AppTheme::primary() : iconListAccent(*color);
}

// One line of a group: an object's non-null "item", else the element's text form.
QString groupLine(const Json &element)
{
    if (element.is_object()) {
        // An object whose "item" is absent or null falls through to the whole object's text form.
        if (const auto item = raw_item::text(element, "item"))
            return *item;
    }
    return json_read::textForm(element);
}

} // namespace

QColor iconListAccent(const Json &color)
{
    const QString name = raw_item::lowerName(color);
    // "primary" maps to the material blue, while only unrecognised names get AppTheme::primary().
    if (name == QLatin1String("blue") || name == QLatin1String("primary"))
        return QColor::fromRgba(material_colors::blue);
    if (name == QLatin1String("green"))
        return QColor::fromRgba(material_colors::green);
    if (name == QLatin1String("orange"))
        return QColor::fromRgba(material_colors::orange);
    if (name == QLatin1String("purple"))
        return QColor::fromRgba(material_colors::purple);
    if (name == QLatin1String("red"))
        return QColor::fromRgba(material_colors::red);
    return AppTheme::primary();
}

QList<IconListEntry> iconListEntries(const RawJsonList &items, const QString &sectionIcon)
{
    QList<IconListEntry> entries;
    if (!items || !items->is_array())
        return entries;
    for (const Json &item : *items) {
        IconListEntry entry;
        if (!item.is_object()) {
            entry.form = IconListEntry::Form::Line;
            entry.text = json_read::textForm(item);
            entry.accent = AppTheme::primary();
            entries << entry;
            continue;
        }
        entry.accent = accentOf(item);
        const auto category = item.find("category");
        // The category style is looked up for line objects too, so a line with "category":
        // "support" takes the orange accent even though only groups show the icon.
        const std::optional<CategoryStyle> style =
            category != item.end() && !category->is_null() ? categoryStyle(*category) : std::nullopt;
        if (style)
            entry.accent = style->accent;

        // hasKey counts a null value as present, so "category": null together with "items" still
        // makes a group, with an empty name and the section's icon.
        if (raw_item::hasKey(item, "category") && raw_item::hasKey(item, "items")) {
            entry.form = IconListEntry::Form::Group;
            entry.text = raw_item::text(item, "category").value_or(QString());
            entry.icon = style ? style->icon : sectionIcon;
            // An array gives one line per element, a null "items" leaves the group without lines,
            // and a single non-null value becomes its one line.
            const Json &lines = item.at("items");
            if (lines.is_array()) {
                for (const Json &element : lines)
                    entry.lines << groupLine(element);
            } else if (!lines.is_null()) {
                // A single value where a list belongs is shown as the group's one line.
                entry.lines << groupLine(lines);
            }
        } else {
            entry.form = IconListEntry::Form::Line;
            entry.text = raw_item::text(item, "item").value_or(json_read::textForm(item));
        }
        entries << entry;
    }
    return entries;
}
