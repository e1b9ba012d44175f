/*
 * Decides which content sections of the details page a tour shows and gives each section a key, a
 * title and an icon name. visibleSections follows the enum's order and adds a section only when
 * its field has text or items. The three switch functions map each section to fixed strings.
 */
#include "features/tours/presentation/details/tour_sections.h"

namespace {

// An optional text counts only when it is present and not empty, so an empty string hides its
// section just as a missing one does.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The list must be set and hold at least one element; a list that is set but empty hides its
// section.
bool hasItems(const RawJsonList &list)
{
    return list && !list->empty();
}

} // namespace

// Some keys differ from the enum names: IncludedExcluded is "included", ImportantInformation is
// "logistics" and GroupPricing is "pricing".
QString tourSectionKey(TourSection section)
{
    switch (section) {
    case TourSection::Overview: return QStringLiteral("overview");
    case TourSection::Highlights: return QStringLiteral("highlights");
    case TourSection::Itinerary: return QStringLiteral("itinerary");
    case TourSection::IncludedExcluded: return QStringLiteral("included");
    case TourSection::Accommodation: return QStringLiteral("accommodation");
    case TourSection::WhatToBring: return QStringLiteral("whatToBring");
    case TourSection::Requirements: return QStringLiteral("requirements");
    case TourSection::Equipment: return QStringLiteral("equipment");
    case TourSection::ImportantInformation: return QStringLiteral("logistics");
    case TourSection::GroupPricing: return QStringLiteral("pricing");
    case TourSection::Locations: return QStringLiteral("locations");
    case TourSection::Reviews: return QStringLiteral("reviews");
    }
    // This is reached only for a value outside the enum, which gets an empty key; the title and
    // icon functions end the same way.
    return QString();
}

QString tourSectionTitle(TourSection section)
{
    switch (section) {
    case TourSection::Overview: return QStringLiteral("Overview");
    case TourSection::Highlights: return QStringLiteral("Tour Highlights");
    case TourSection::Itinerary: return QStringLiteral("Daily Itinerary");
    case TourSection::IncludedExcluded: return QStringLiteral("What's Included");
    case TourSection::Accommodation: return QStringLiteral("Accommodation Options");
    case TourSection::WhatToBring: return QStringLiteral("What to Bring");
    case TourSection::Requirements: return QStringLiteral("Requirements");
    case TourSection::Equipment: return QStringLiteral("Equipment Provided");
    case TourSection::ImportantInformation: return QStringLiteral("Important Information");
    case TourSection::GroupPricing: return QStringLiteral("Group Discount Pricing");
    case TourSection::Locations: return QStringLiteral("Tour Locations");
    case TourSection::Reviews: return QStringLiteral("Customer Reviews");
    }
    return QString();
}

QString tourSectionIcon(TourSection section)
{
    switch (section) {
    case TourSection::Overview: return QString();
    case TourSection::Highlights: return QStringLiteral("star");
    case TourSection::Itinerary: return QStringLiteral("map");
    case TourSection::IncludedExcluded: return QString();
    case TourSection::Accommodation: return QStringLiteral("hotel");
    case TourSection::WhatToBring: return QStringLiteral("backpack");
    case TourSection::Requirements: return QStringLiteral("rule");
    case TourSection::Equipment: return QStringLiteral("sports");
    case TourSection::ImportantInformation: return QStringLiteral("info_outline");
    case TourSection::GroupPricing: return QStringLiteral("groups");
    case TourSection::Locations: return QStringLiteral("location_on");
    case TourSection::Reviews: return QStringLiteral("reviews");
    }
    return QString();
}

QList<TourSection> visibleSections(const TourDetailEntity &tour)
{
    // Overview always comes first and GroupPricing is always added, so the list never has fewer
    // than two entries.
    QList<TourSection> sections{TourSection::Overview};
    if (hasText(tour.highlights))
        sections << TourSection::Highlights;
    if (hasItems(tour.itineraryItems))
        sections << TourSection::Itinerary;
    // Only the included text is tested here; the not-included text plays no part in whether this
    // section appears.
    if (hasText(tour.whatsIncluded))
        sections << TourSection::IncludedExcluded;
    if (hasItems(tour.accommodationTypes))
        sections << TourSection::Accommodation;
    if (hasItems(tour.whatToBring))
        sections << TourSection::WhatToBring;
    if (hasItems(tour.requirements))
        sections << TourSection::Requirements;
    if (hasItems(tour.equipmentItems))
        sections << TourSection::Equipment;
    if (hasItems(tour.tripLogistics))
        sections << TourSection::ImportantInformation;
    sections << TourSection::GroupPricing;
    // Locations shows when either end has text, which matches the items that tourLocations builds.
    if (hasText(tour.startingLocation) || hasText(tour.endingLocation))
        sections << TourSection::Locations;
    // The reviews are tested only for being empty, with no check on what each review holds.
    if (!tour.reviews.isEmpty())
        sections << TourSection::Reviews;
    return sections;
}
