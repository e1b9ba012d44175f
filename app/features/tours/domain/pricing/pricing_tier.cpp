/*
 * Reads pricing tier objects leniently for the booking calculator and the details table.
 * readPricingTier rejects only non-objects and bounds that are present but unreadable.
 * readPricingTiers keeps the tiers that pass, in list order.
 */
#include "features/tours/domain/pricing/pricing_tier.h"

#include "core/json/json_read.h"

using nlohmann::ordered_json;
using namespace json_read;

std::optional<PricingTier> readPricingTier(const ordered_json &item)
{
    if (!item.is_object())
        return std::nullopt;
    PricingTier tier;
    // A bound that is there but cannot be read leaves the tier's range unknown: the tier is
    // skipped rather than widened to every group size.
    if (const ordered_json *min = member(item, "min_persons")) {
        const std::optional<std::int64_t> value = integerOrIntegerText(*min);
        if (!value)
            return std::nullopt;
        tier.minPersons = *value;
    }
    if (const ordered_json *max = member(item, "max_persons")) {
        // Unlike the minimum, the read value is stored directly, so checking the stored optional
        // catches an unreadable upper bound.
        tier.maxPersons = integerOrIntegerText(*max);
        if (!tier.maxPersons)
            return std::nullopt;
    }
    // Price and discount never reject the tier: an unreadable value just leaves the optional
    // empty.
    if (const ordered_json *price = member(item, "price_per_person"))
        tier.pricePerPerson = numberOrNumericText(*price);
    if (const ordered_json *discount = member(item, "discount_percentage"))
        tier.discountPercentage = numberOrNumericText(*discount);
    return tier;
}

QList<PricingTier> readPricingTiers(const RawJsonList &pricingTiers)
{
    QList<PricingTier> tiers;
    // A value that is present but not an array, such as an object, also gives no tiers.
    if (!pricingTiers || !pricingTiers->is_array())
        return tiers;
    for (const auto &item : *pricingTiers) {
        if (auto tier = readPricingTier(item))
            tiers << *tier;
    }
    return tiers;
}
