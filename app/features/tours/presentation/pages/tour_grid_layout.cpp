/*
 * Maps a width to columns, padding and cell ratio by descending thresholds; spacing keeps its
 * default 14.
 */
#include "features/tours/presentation/pages/tour_grid_layout.h"

TourGridLayout TourGridLayout::forWidth(qreal width)
{
    if (width > 1200)
        return {4, 24, 0.7};
    if (width > 900)
        return {3, 20, 0.68};
    if (width > 600)
        return {3, 18, 0.66};
    if (width >= 400)
        return {2, 16, 0.65};
    return {1, 12, 1.1};
}
