#include "features/tours/presentation/filters/tour_filter_options.h"

#include "core/theme/material_colors.h"

namespace tour_filters {

namespace {
// Material's primary swatches.
const QColor kGreen = QColor::fromRgba(material_colors::green);
const QColor kOrange = QColor::fromRgba(material_colors::orange);
const QColor kRed = QColor::fromRgba(material_colors::red);
const QColor kPurple = QColor::fromRgba(material_colors::purple);
const QColor kAmber = QColor::fromRgba(material_colors::amber);
const QColor kBlue = QColor::fromRgba(material_colors::blue);
} // namespace

const QList<Option> &difficultyOptions()
{
    static const QList<Option> options = {
        {QStringLiteral("easy"), QStringLiteral("Easy"), QString(), kGreen},
        {QStringLiteral("moderate"), QStringLiteral("Moderate"), QString(), kOrange},
        {QStringLiteral("hard"), QStringLiteral("Hard"), QString(), kRed},
        {QStringLiteral("extreme"), QStringLiteral("Extreme"), QString(), kPurple},
    };
    return options;
}

const QList<Option> &sortOptions()
{
    static const QList<Option> options = {
        {QStringLiteral("featured"), QStringLiteral("Featured"), QStringLiteral("star"), kAmber},
        {QStringLiteral("price-low"), QStringLiteral("Price: Low to High"), QStringLiteral("arrow_upward"), kGreen},
        {QStringLiteral("price-high"), QStringLiteral("Price: High to Low"), QStringLiteral("arrow_downward"), kRed},
        {QStringLiteral("duration-short"), QStringLiteral("Duration: Short to Long"), QStringLiteral("access_time"), kBlue},
        {QStringLiteral("duration-long"), QStringLiteral("Duration: Long to Short"), QStringLiteral("access_time"), kPurple},
        {QStringLiteral("difficulty"), QStringLiteral("Difficulty"), QStringLiteral("fitness_center"), kOrange},
    };
    return options;
}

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
    return sortKey;
}

} // namespace tour_filters
