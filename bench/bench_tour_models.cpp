// Reading a tours list reply from bytes to entities: JSON decoding plus the strict tour
// readers, for one page (15 tours) and for a large reply (1,000 tours); and one detail reply.
#include "features/tours/data/models/tour_reply_reader.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::ordered_json;

// Builds one tour whose fields vary with the id so the readers meet each shape. For id 6: price is
// the text "86.50" (every third id), original_price is null (even ids), duration_days is 1, and
// duration_hours is 6 (it is null when id % 4 is 0).
ordered_json tourJson(int id)
{
    ordered_json t = ordered_json::object();
    t["id"] = id;
    t["title"] = "Coastal Ride " + std::to_string(id);
    t["slug"] = "coastal-ride-" + std::to_string(id);
    t["short_description"] = "Cliff paths, harbours and a long lunch by the water.";
    if (id % 3 == 0)
        t["price"] = std::to_string(80 + id % 50) + ".50"; // numeric text
    else
        t["price"] = 80.0 + id % 50;
    t["original_price"] = id % 2 ? ordered_json(120.0 + id % 50) : ordered_json(nullptr);
    t["duration_days"] = id % 5;
    t["duration_hours"] = id % 4 ? ordered_json(id % 8) : ordered_json(nullptr);
    t["difficulty_level"] = "moderate";
    t["tour_type"] = "multi-day";
    t["max_participants"] = 12;
    t["min_age"] = 12;
    t["distance_km"] = 42.5;
    t["elevation_gain"] = 640;
    t["is_featured"] = id % 7 == 0;
    t["featured_image"] = "http://127.0.0.1:8080/api/v1/media/tours/" + std::to_string(id) + ".png";
    t["average_rating"] = "4.6";
    t["total_bookings"] = 100 + id;
    t["category"] = {{"id", 3}, {"name", "E-bike"}, {"slug", "e-bike"}};
    return t;
}

// Wraps tours 1 to count in a success reply whose pagination reports per_page equal to count, then
// serialises it to one string.
std::string listReply(int count)
{
    ordered_json tours = ordered_json::array();
    for (int i = 1; i <= count; ++i)
        tours.push_back(tourJson(i));
    ordered_json body = {{"success", true},
                         {"data", {{"tours", tours}, {"pagination", {{"current_page", 1}, {"per_page", count}}}}}};
    return body.dump();
}

// Tour 7 with the detail fields added. whats_included and what_to_bring mix objects with plain
// strings, and the second pricing tier has a null max_persons. The long texts, 7 itinerary days
// and 20 reviews give the reply its size. Unlike the list reply, it carries only a data key.
std::string detailReply()
{
    ordered_json t = tourJson(7);
    t["description"] = std::string(1200, 'x');
    t["highlights"] = "Sea views; fresh fish; two lighthouses";
    t["whats_included"] = ordered_json::array({{{"item", "Guide"}}, {{"item", "E-bike"}}, "Lunch", "Ferry"});
    t["excluded_services"] = ordered_json::array({"Flights", "Insurance"});
    ordered_json days = ordered_json::array();
    for (int d = 1; d <= 7; ++d)
        days.push_back({{"day_number", d}, {"title", "Day"}, {"description", std::string(300, 'y')}, {"distance", 42.5}});
    t["itinerary_items"] = days;
    t["what_to_bring"] = ordered_json::array({{{"category", "Cycling Equipment"}, {"items", {"Gloves", "Helmet"}}}, "Water"});
    t["pricing_tiers"] = ordered_json::array({{{"min_persons", 1}, {"max_persons", 3}, {"price_per_person", 120}},
                                              {{"min_persons", 4}, {"max_persons", nullptr}, {"price_per_person", 100}}});
    ordered_json reviews = ordered_json::array();
    for (int r = 1; r <= 20; ++r)
        reviews.push_back({{"id", r}, {"customer_name", "Ana"}, {"rating", 5}, {"comment", std::string(200, 'z')}});
    t["reviews"] = reviews;
    t["gallery_images"] = ordered_json::array({"a.png", "b.png", "c.png"});
    return ordered_json({{"data", t}}).dump();
}

void readList(benchmark::State &state)
{
    // The reply text is built once, outside the timed loop, so each iteration measures only
    // parsing plus reading.
    const std::string bytes = listReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto tours = readToursReply(ordered_json::parse(bytes));
        // Keeping the size alive stops the compiler from discarding the read as unused.
        benchmark::DoNotOptimize(tours.size());
    }
    // Bytes and tours both scale with iterations, so the library reports them as throughput. For
    // 15 tours and 10,000 iterations the counter holds 150,000 tours, which kIsRate divides by the
    // elapsed time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["tours/s"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(readList)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The readers alone, on an already decoded reply.
void readListDecoded(benchmark::State &state)
{
    // Parsing happens once before the loop, so comparing this with readList separates the JSON
    // decoding cost from the reader cost.
    const ordered_json body = ordered_json::parse(listReply(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const auto tours = readToursReply(body);
        benchmark::DoNotOptimize(tours.size());
    }
}
BENCHMARK(readListDecoded)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);

void readDetail(benchmark::State &state)
{
    const std::string bytes = detailReply();
    for (auto _ : state) {
        const auto tour = readTourDetailsReply(ordered_json::parse(bytes));
        benchmark::DoNotOptimize(tour.id);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(readDetail)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
