/*
 * Turns a tour's facts into the details page's chips, each made of an icon name, a text and a
 * colour, and picks the colour for a difficulty level.
 */
#include "features/tours/presentation/details/tour_quick_facts.h"

#include "core/format/display_text.h"
#include "core/format/money.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_colors.h"

QColor detailsDifficultyColor(const QString &difficulty)
{
    // The comparison runs on the lowercased text, so "Easy", "easy" and "EASY" all give green.
    const QString level = difficulty.toLower();
    if (level == QLatin1String("easy"))
        return QColor::fromRgba(material_colors::green);
    if (level == QLatin1String("moderate"))
        return QColor::fromRgba(material_colors::orange);
    if (level == QLatin1String("hard") || level == QLatin1String("challenging"))
        return QColor::fromRgba(material_colors::red);
    // Every other level falls to blue, including "extreme", which the catalogue filters offer.
    return QColor::fromRgba(material_colors::blue);
}

QList<QuickFactChip> quickFactChips(const TourEntity &tour)
{
    QList<QuickFactChip> chips;
    // The days chip always comes first, and durationDays is printed as it is, with no check on its
    // value.
    chips << QuickFactChip{QStringLiteral("schedule"), QString::number(tour.durationDays) + QStringLiteral(" days"),
                           AppTheme::primary()};
    // No word of the colour table is shortened.
    const QString difficulty = display_text::shortened(tour.difficultyLevel);
    // The colour is looked up from the same shortened text that the chip shows, so the chip's text
    // and its colour always agree.
    chips << QuickFactChip{QStringLiteral("fitness_center"), difficulty, detailsDifficultyColor(difficulty)};
    // The distance and age chips test only for presence, so a present zero still shows. The
    // participants chip instead needs a count above zero.
    if (tour.distanceKm)
        chips << QuickFactChip{QStringLiteral("route"), money::wholeAmount(*tour.distanceKm) + QStringLiteral(" km"),
                               QColor::fromRgba(material_colors::blue)};
    if (tour.maxParticipants > 0)
        chips << QuickFactChip{QStringLiteral("groups"), QStringLiteral("Max ") + QString::number(tour.maxParticipants),
                               QColor::fromRgba(material_colors::orange)};
    if (tour.minAge)
        chips << QuickFactChip{QStringLiteral("person"), QStringLiteral("Age ") + QString::number(*tour.minAge) + QLatin1Char('+'),
                               QColor::fromRgba(material_colors::purple)};
    return chips;
}
