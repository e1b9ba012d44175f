#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>
#include <QString>

// The content sections of the details page, in the order they appear.
enum class TourSection {
    Overview,
    Highlights,
    Itinerary,
    IncludedExcluded,
    Accommodation,
    WhatToBring,
    Requirements,
    Equipment,
    ImportantInformation,
    GroupPricing,
    Locations,
    Reviews,
};

// A section's key for the screens ("overview", "itinerary", ...), its title and its icon name
// (empty for "Overview" and for the included block, which has its own headings).
QString tourSectionKey(TourSection section);
QString tourSectionTitle(TourSection section);
QString tourSectionIcon(TourSection section);

// The sections that the tour shows, in order: "Overview" and "Group Discount Pricing" always;
// the others only when they have something (the included block only with an included text; a
// not-included text alone does not bring it).
QList<TourSection> visibleSections(const TourDetailEntity &tour);
