/*
 * Holds the fixed difficulty and sort choices of the catalogue's filters, each pairing an API
 * value with a label, an icon and a colour, along with the shorter sort labels used by the list
 * page's chip. Each option list is built on its first call and then returned by reference, so
 * every caller shares one copy for the life of the program.
 */
#include "features/tours/presentation/filters/tour_filter_options.h"

#include "core/theme/material_colors.h"

namespace tour_filters {

const QList<Option> &difficultyOptions()
{
    // A function-local static is built once, on first use, and C++ makes that first build
    // thread-safe. Difficulty options carry an empty icon.
    static const QList<Option> options = {
        {QStringLiteral("easy"), QStringLiteral("Easy"), QString(), QColor::fromRgba(material_colors::green)},
        {QStringLiteral("moderate"), QStringLiteral("Moderate"), QString(), QColor::fromRgba(material_colors::orange)},
        {QStringLiteral("hard"), QStringLiteral("Hard"), QString(), QColor::fromRgba(material_colors::red)},
        {QStringLiteral("extreme"), QStringLiteral("Extreme"), QString(), QColor::fromRgba(material_colors::purple)},
    };
    return options;
}

const QList<Option> &sortOptions()
{
    // The sheet lists these options in this order, so moving an entry here reorders the sheet.
    static const QList<Option> options = {
        {QStringLiteral("featured"), QStringLiteral("Featured"), QStringLiteral("star"), QColor::fromRgba(material_colors::amber)},
        {QStringLiteral("price-low"), QStringLiteral("Price: Low to High"), QStringLiteral("arrow_upward"), QColor::fromRgba(material_colors::green)},
        {QStringLiteral("price-high"), QStringLiteral("Price: High to Low"), QStringLiteral("arrow_downward"), QColor::fromRgba(material_colors::red)},
        {QStringLiteral("duration-short"), QStringLiteral("Duration: Short to Long"), QStringLiteral("access_time"), QColor::fromRgba(material_colors::blue)},
        {QStringLiteral("duration-long"), QStringLiteral("Duration: Long to Short"), QStringLiteral("access_time"), QColor::fromRgba(material_colors::purple)},
        {QStringLiteral("difficulty"), QStringLiteral("Difficulty"), QStringLiteral("fitness_center"), QColor::fromRgba(material_colors::orange)},
    };
    return options;
}

// These chip labels are kept apart from the options' labels and are shorter for the duration and
// difficulty keys: "duration-short" reads "Duration: Short" here but "Duration: Short to Long" in
// the sheet. A key added to sortOptions needs its own branch here, or its raw key is shown.
QString sortByLabel(const QString &sortKey)
{
    if (sortKey == QLatin1String("featured"))
        return QStringLiteral("Featured");
    if (sortKey == QLatin1String("price-low"))
        return QStringLiteral("Price: Low to High");
    if (sortKey == QLatin1String("price-high"))
        return QStringLiteral("Price: High to Low");
    if (sortKey == QLatin1String("duration-short"))
        return QStringLiteral("Duration: Short");
    if (sortKey == QLatin1String("duration-long"))
        return QStringLiteral("Duration: Long");
    if (sortKey == QLatin1String("difficulty"))
        return QStringLiteral("By Difficulty");
    // Unknown keys come back unchanged, and so does the empty key, which gives an empty label.
    return sortKey;
}

} // namespace tour_filters
