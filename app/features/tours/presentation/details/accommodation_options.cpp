/*
 * Turns the tour's raw "accommodation_types" list into display cards, one card per element. An
 * object is read member by member through raw_item, and anything else is shown by its text form.
 * applyIcon sets both the icon and the colour from the icon name, and colorNamed may then replace
 * only the colour, so a given "color" wins over the icon's colour.
 */
#include "features/tours/presentation/details/accommodation_options.h"

#include "core/theme/material_colors.h"
#include "core/json/json_read.h"
#include "features/tours/presentation/details/raw_item_text.h"

namespace {

using Json = nlohmann::ordered_json;

void applyIcon(AccommodationOption &option, const QString &iconName)
{
    // Names compare in lower case, so "Building" and "TENT" pick the same icons as their
    // lower-case forms.
    const QString name = iconName.toLower();
    if (name == QLatin1String("building")) {
        option.icon = QStringLiteral("apartment");
        option.color = QColor::fromRgba(material_colors::blue);
    } else if (name == QLatin1String("tent")) {
        option.icon = QStringLiteral("cabin");
        option.color = QColor::fromRgba(material_colors::green);
    } else if (name == QLatin1String("star")) {
        option.icon = QStringLiteral("star");
        option.color = QColor::fromRgba(material_colors::amber);
    } else {
        option.icon = QStringLiteral("house");
        option.color = QColor::fromRgba(material_colors::orange);
    }
}

QColor colorNamed(const Json &color)
{
    const QString name = raw_item::lowerName(color);
    if (name == QLatin1String("blue"))
        return QColor::fromRgba(material_colors::blue);
    if (name == QLatin1String("green"))
        return QColor::fromRgba(material_colors::green);
    if (name == QLatin1String("purple"))
        return QColor::fromRgba(material_colors::purple);
    if (name == QLatin1String("red"))
        return QColor::fromRgba(material_colors::red);
    return QColor::fromRgba(material_colors::orange);
}

} // namespace

QList<AccommodationOption> accommodationOptions(const RawJsonList &items)
{
    QList<AccommodationOption> options;
    // A missing list, or a value that is not an array, gives no cards rather than an error.
    if (!items || !items->is_array())
        return options;
    for (const Json &item : *items) {
        AccommodationOption option;
        if (!item.is_object()) {
            option.type = json_read::textForm(item);
            // "home" matches no branch of applyIcon, so a plain element lands on the house in
            // orange, the same as any unknown icon name.
            applyIcon(option, QStringLiteral("home"));
            options << option;
            continue;
        }
        option.type = raw_item::text(item, "type").value_or(QString());
        option.description = raw_item::text(item, "description").value_or(QString());
        applyIcon(option, raw_item::text(item, "icon").value_or(QStringLiteral("home")));
        // A present but null "color" keeps the icon's colour. Any other value replaces it, even an
        // unknown name: a tent with "color": "pink" ends up orange, not green.
        if (const auto color = item.find("color"); color != item.end() && !color->is_null())
            option.color = colorNamed(*color);
        options << option;
    }
    return options;
}
