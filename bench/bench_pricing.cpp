// Group pricing for tours with many tiers (10, 100, 1,000): what the booking form works out on
// every change (the price of the chosen group, the tier panel, the price summary and the confirm
// button) and the details page's group price table. The group chosen falls in the last tier, so
// every tier is looked at. Time per tier should stay flat as the tiers grow.
#include "features/tours/domain/pricing/booking_price_calculator.h"
#include "features/tours/domain/pricing/group_price_table.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

constexpr double kTourPrice = 120.0;

// Tiers of two people each (1-2, 3-4, ...); every other one sends its figures as text.
RawJsonList tiers(int count)
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        ordered_json tier = ordered_json::object();
        const double price = kTourPrice - 0.05 * i;
        if (i % 2) {
            tier["min_persons"] = std::to_string(2 * i + 1);
            tier["max_persons"] = std::to_string(2 * i + 2);
            tier["price_per_person"] = std::to_string(price);
            tier["discount_percentage"] = std::to_string(i % 30);
        } else {
            tier["min_persons"] = 2 * i + 1;
            tier["max_persons"] = 2 * i + 2;
            tier["price_per_person"] = price;
            tier["discount_percentage"] = i % 30;
        }
        list.push_back(tier);
    }
    return list;
}

void perTier(benchmark::State &state)
{
    state.counters["per tier"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A booking form opened on the tour: every figure it shows, once.
void bookingFormFigures(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const RawJsonList list = tiers(count);
    for (auto _ : state) {
        const BookingPriceCalculator prices(kTourPrice, list, 2 * count, QStringLiteral("premium"));
        benchmark::DoNotOptimize(prices.basePrice());
        benchmark::DoNotOptimize(prices.tierPrice());
        benchmark::DoNotOptimize(prices.tierDiscountPercentage());
        benchmark::DoNotOptimize(prices.pricePerPersonWithPackage());
        benchmark::DoNotOptimize(prices.totalPrice());
        benchmark::DoNotOptimize(prices.subtotalBeforeDiscount());
        benchmark::DoNotOptimize(prices.discount());
        benchmark::DoNotOptimize(prices.pricingTierInfo().size());
        benchmark::DoNotOptimize(prices.priceSummary().size());
        benchmark::DoNotOptimize(prices.confirmButtonText().size());
    }
    perTier(state);
}
BENCHMARK(bookingFormFigures)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One more participant on an open form: the figures again, tiers already read.
void participantChanged(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    BookingPriceCalculator prices(kTourPrice, tiers(count), 2 * count);
    for (auto _ : state) {
        prices.setParticipants(prices.participants() == 2 * count ? 2 * count - 1 : 2 * count);
        benchmark::DoNotOptimize(prices.totalPrice());
        benchmark::DoNotOptimize(prices.discount());
        benchmark::DoNotOptimize(prices.pricingTierInfo().size());
        benchmark::DoNotOptimize(prices.priceSummary().size());
        benchmark::DoNotOptimize(prices.confirmButtonText().size());
    }
    perTier(state);
}
BENCHMARK(participantChanged)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The details page's "Group Discount Pricing" table.
void groupPriceTable(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const RawJsonList list = tiers(count);
    for (auto _ : state)
        benchmark::DoNotOptimize(groupPriceTableRows(kTourPrice, list).size());
    perTier(state);
}
BENCHMARK(groupPriceTable)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
