#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QColor>
#include <QList>
#include <QString>

// One chip of the details page's key facts.
struct QuickFactChip {
    QString icon;
    QString text;
    QColor color;

    bool operator==(const QuickFactChip &) const = default;
};

// The chips in order: the days ("1 days"), the difficulty as sent, the distance ("12 km", when
// present), "Max N" (above 0 only) and "Age N+" (when present).
QList<QuickFactChip> quickFactChips(const TourEntity &tour);

// The details page's own difficulty colours: green for easy, orange for moderate, red for hard
// and challenging, blue for anything else (any letter case).
QColor detailsDifficultyColor(const QString &difficulty);
