#pragma once

#include "features/tours/domain/entities/tour_entity.h"

#include <QList>

#include <cstdint>
#include <optional>

// One group price of a tour: an object of its "pricing_tiers" list, read leniently. The
// reader never throws. The bounds are integers, whole reals (2.0) or texts holding either, read
// by json_read::integerOrIntegerText (beyond 64 bits: the nearest end of the range, in either
// form); a bound in any other form (2.5, "two") makes the whole tier unreadable. The other members count as
// missing when they are in an unexpected form.
struct PricingTier {
    // "min_persons"; 1 when missing or null.
    std::int64_t minPersons = 1;
    // "max_persons"; none (no upper bound) when missing or null.
    std::optional<std::int64_t> maxPersons;
    // "price_per_person": a number, or a text holding one; none when missing or unreadable.
    std::optional<double> pricePerPerson;
    // "discount_percentage": a number, or a text holding one; none when missing or unreadable.
    std::optional<double> discountPercentage;

    // Whether a group of n people falls in this tier.
    bool covers(std::int64_t n) const { return minPersons <= n && (!maxPersons || n <= *maxPersons); }

    bool operator==(const PricingTier &) const = default;
};

// The objects of a "pricing_tiers" list, in order; elements that are not objects, and objects
// whose bounds cannot be read, are skipped. An absent list, or one without such objects, gives
// an empty list.
QList<PricingTier> readPricingTiers(const RawJsonList &pricingTiers);

// One element read as above; nothing when it is not an object or a bound cannot be read.
std::optional<PricingTier> readPricingTier(const nlohmann::ordered_json &item);
