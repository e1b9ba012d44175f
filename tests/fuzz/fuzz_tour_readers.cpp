// libFuzzer target: arbitrary bytes into the tour readers (list page, details, tiers and the
// prices built on them). A malformed tour may only ever end in TypeConversionError; any other
// escape, a crash or a sanitizer report is a finding.
#include "core/json/json_read.h"
#include "features/tours/data/models/tour_model.h"
#include "features/tours/data/models/tour_reply_reader.h"
#include "features/tours/domain/pricing/booking_price_calculator.h"
#include "features/tours/domain/pricing/group_price_table.h"

#include "fuzz_support.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

void exercisePricing(double price, const RawJsonList &tiers)
{
    for (int n : {1, 2, 4, 7, 10, 31}) {
        for (const char *package : {"standard", "premium", "vip"}) {
            const BookingPriceCalculator calc(price, tiers, n, QString::fromLatin1(package));
            (void)calc.totalPrice();
            (void)calc.discount();
            (void)calc.pricingTierInfo();
            (void)calc.priceSummary();
            (void)calc.confirmButtonText();
        }
    }
    (void)groupPriceTableRows(price, tiers);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        return 0;

    fuzz::expectOnlyConversionErrors([&] { (void)readToursReply(json); });
    fuzz::expectOnlyConversionErrors([&] { (void)TourModel::fromJson(json); });
    fuzz::expectOnlyConversionErrors([&] {
        const TourDetailModel tour = readTourDetailsReply(json);
        (void)tour.durationText();
        (void)tour.discountPercentage();
        exercisePricing(tour.price, tour.pricingTiers);
    });
    fuzz::expectOnlyConversionErrors([&] {
        const TourDetailModel tour = TourDetailModel::fromJson(json);
        exercisePricing(tour.price, tour.pricingTiers);
    });

    // Tier lists straight from the input, with a few tour prices (the tier reader never throws).
    if (json.is_array() && json.size() < 64) {
        for (double price : {0.0, 99.0, 100.0, -5.0})
            exercisePricing(price, json);
    }
    // The text form of any value that the readers would let through.
    fuzz::expectOnlyConversionErrors([&] {
        json_read::checkNesting(json, "input");
        (void)json_read::textForm(json);
    });
    return 0;
}
