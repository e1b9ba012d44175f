/*
 * Gathers everything the tour details page shows into one TourDetailsContent. Each part is
 * computed by its own presenter and then flattened into QVariantMaps and QVariantLists for QML.
 * This function only converts; which sections show, how raw items are read and how prices read are
 * decided in the presenters it calls. The map keys written here are the names the page reads, so
 * they must stay in step with it.
 */
#include "features/tours/presentation/details/tour_details_content.h"

#include "core/format/display_text.h"
#include "features/tours/domain/pricing/group_price_table.h"
#include "features/tours/presentation/details/accommodation_options.h"
#include "features/tours/presentation/details/icon_list_entries.h"
#include "features/tours/presentation/details/included_lines.h"
#include "features/tours/presentation/details/itinerary_days.h"
#include "features/tours/presentation/details/logistics_entries.h"
#include "features/tours/presentation/details/review_cards.h"
#include "features/tours/presentation/details/tour_gallery.h"
#include "features/tours/presentation/details/tour_locations.h"
#include "features/tours/presentation/details/tour_price_texts.h"
#include "features/tours/presentation/details/tour_quick_facts.h"
#include "features/tours/presentation/details/tour_sections.h"

namespace {

// Converts each presenter value to a QVariant, keeping the order and reserving space up front.
// Here convert always returns a QVariantMap.
template<typename T, typename Convert>
QVariantList toList(const QList<T> &items, Convert convert)
{
    QVariantList list;
    list.reserve(items.size());
    for (const T &item : items)
        list << QVariant(convert(item));
    return list;
}

// Shared by the three icon-list sections. Each passes its own section, so a group without a
// recognised category falls back to that section's icon.
QVariantList iconList(const RawJsonList &items, TourSection section)
{
    return toList(iconListEntries(items, tourSectionIcon(section)), [](const IconListEntry &entry) {
        return QVariantMap{{"group", entry.form == IconListEntry::Form::Group},
                           {"text", entry.text},
                           {"lines", entry.lines},
                           {"accent", entry.accent},
                           {"icon", entry.icon}};
    });
}

} // namespace

TourDetailsContent tourDetailsContent(const TourDetailEntity &tour)
{
    TourDetailsContent content;
    content.title = display_text::shortened(tour.title);

    const TourPriceTexts prices = tourPriceTexts(tour);
    content.prices = QVariantMap{{"price", prices.price},
                                 {"discounted", prices.discounted},
                                 {"fullPrice", prices.fullPrice},
                                 {"saveBadge", prices.saveBadge}};

    content.chips = toList(quickFactChips(tour), [](const QuickFactChip &chip) {
        return QVariantMap{{"icon", chip.icon}, {"text", chip.text}, {"color", chip.color}};
    });
    content.galleryImages = galleryImages(tour);
    // Only the sections that visibleSections returns are listed, in its order, each with a key,
    // title and icon.
    content.sections = toList(visibleSections(tour), [](TourSection section) {
        return QVariantMap{{"key", tourSectionKey(section)},
                           {"title", tourSectionTitle(section)},
                           {"icon", tourSectionIcon(section)}};
    });

    content.description = tour.description;
    // The flag is kept apart from the text because the text falls back to "", which lets the page
    // tell an absent short description from an empty one.
    content.hasShortDescription = tour.shortDescription.has_value();
    content.shortDescription = tour.shortDescription.value_or(QString());
    content.highlights = tour.highlights.value_or(QString());
    content.includedLines = includedLines(tour.whatsIncluded);
    content.excludedLines = includedLines(tour.whatsNotIncluded);
    // Needs a present, non-empty text. An all-blank text still shows the section but with no
    // lines, since includedLines drops blank pieces and this check does not.
    content.showsExcluded = tour.whatsNotIncluded && !tour.whatsNotIncluded->isEmpty();

    // Each optional becomes a has-flag plus a value that defaults to "", the same pattern used
    // below for logistics titles and review dates.
    content.itinerary = toList(itineraryDays(tour.itineraryItems), [](const ItineraryDay &day) {
        return QVariantMap{{"dayNumber", day.dayNumber},
                           {"title", day.title},
                           {"description", day.description},
                           {"hasDistance", day.distance.has_value()},
                           {"distance", day.distance.value_or(QString())},
                           {"hasHighlights", day.highlights.has_value()},
                           {"highlights", day.highlights.value_or(QString())}};
    });
    content.whatToBring = iconList(tour.whatToBring, TourSection::WhatToBring);
    content.requirements = iconList(tour.requirements, TourSection::Requirements);
    content.equipment = iconList(tour.equipmentItems, TourSection::Equipment);
    // Accommodation colours go into the map as QColor values, as the icon-list accents do.
    content.accommodation = toList(accommodationOptions(tour.accommodationTypes), [](const AccommodationOption &option) {
        return QVariantMap{{"type", option.type},
                           {"description", option.description},
                           {"icon", option.icon},
                           {"color", option.color}};
    });
    content.logistics = toList(logisticsEntries(tour.tripLogistics), [](const LogisticsEntry &entry) {
        return QVariantMap{{"infoBox", entry.form == LogisticsEntry::Form::InfoBox},
                           {"hasTitle", entry.title.has_value()},
                           {"title", entry.title.value_or(QString())},
                           {"text", entry.text}};
    });
    // Group pricing rows come from groupPriceTableRows, which reads the whole tour rather than one
    // raw list.
    content.pricingRows = toList(groupPriceTableRows(tour), [](const GroupPriceTableRow &row) {
        return QVariantMap{{"groupLabel", row.groupLabel},
                           {"perPerson", row.perPerson},
                           {"savings", row.savings},
                           {"hasSavings", row.hasSavings},
                           {"highlighted", row.highlighted}};
    });
    content.locations = toList(tourLocations(tour), [](const TourLocationItem &item) {
        return QVariantMap{{"label", item.label}, {"location", item.location}, {"icon", item.icon}, {"color", item.color}};
    });
    content.reviews = toList(reviewCards(tour.reviews), [](const ReviewCard &card) {
        return QVariantMap{{"avatarLetter", card.avatarLetter},
                           {"name", card.name},
                           {"filledStars", card.filledStars},
                           {"hasDate", card.date.has_value()},
                           {"date", card.date.value_or(QString())},
                           {"comment", card.comment}};
    });
    return content;
}
