#include "features/tours/domain/pricing/pricing_tier.h"

#include "core/format/number_text.h"

#include <limits>

using nlohmann::ordered_json;

namespace {

// The member's value, or nullptr when the key is absent or its value is null.
const ordered_json *member(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

// A number, or a text read as a decimal number; nothing otherwise.
std::optional<double> numberOrNumericText(const ordered_json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return number_text::parseDecimal(value.get_ref<const std::string &>());
    return std::nullopt;
}

// An integer, or a text read as an integer; nothing otherwise.
std::optional<std::int64_t> integerOrIntegerText(const ordered_json &value)
{
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_string())
        return number_text::parseInteger(value.get_ref<const std::string &>());
    return std::nullopt;
}

} // namespace

std::optional<PricingTier> readPricingTier(const ordered_json &item)
{
    if (!item.is_object())
        return std::nullopt;
    PricingTier tier;
    if (const ordered_json *min = member(item, "min_persons"))
        tier.minPersons = integerOrIntegerText(*min).value_or(1);
    if (const ordered_json *max = member(item, "max_persons"))
        tier.maxPersons = integerOrIntegerText(*max);
    if (const ordered_json *price = member(item, "price_per_person"))
        tier.pricePerPerson = numberOrNumericText(*price);
    if (const ordered_json *discount = member(item, "discount_percentage"))
        tier.discountPercentage = numberOrNumericText(*discount);
    return tier;
}

QList<PricingTier> readPricingTiers(const RawJsonList &pricingTiers)
{
    QList<PricingTier> tiers;
    if (!pricingTiers || !pricingTiers->is_array())
        return tiers;
    for (const auto &item : *pricingTiers) {
        if (auto tier = readPricingTier(item))
            tiers << *tier;
    }
    return tiers;
}
