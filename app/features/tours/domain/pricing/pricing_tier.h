#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>

#include <cstdint>
#include <optional>

// One group price of a tour: an object of its "pricing_tiers" list, read leniently. The
// reader never throws; a member in an unexpected form counts as missing, as described below.
struct PricingTier {
    // "min_persons": an integer, or a text holding one; 1 when missing or unreadable.
    std::int64_t minPersons = 1;
    // "max_persons": an integer, or a text holding one; none (no upper bound) when missing,
    // null or unreadable.
    std::optional<std::int64_t> maxPersons;
    // "price_per_person": a number, or a text holding one; none when missing or unreadable.
    std::optional<double> pricePerPerson;
    // "discount_percentage": a number, or a text holding one; none when missing or unreadable.
    std::optional<double> discountPercentage;

    // Whether a group of n people falls in this tier.
    bool covers(std::int64_t n) const { return minPersons <= n && (!maxPersons || n <= *maxPersons); }

    bool operator==(const PricingTier &) const = default;
};

// The objects of a "pricing_tiers" list, in order; elements that are not objects are skipped.
// An absent list, or one without objects, gives an empty list.
QList<PricingTier> readPricingTiers(const RawJsonList &pricingTiers);

// One element read as above; nothing when it is not an object.
std::optional<PricingTier> readPricingTier(const nlohmann::ordered_json &item);
