// libFuzzer target: arbitrary bytes into the booking readers: the bookings list in every shape
// the repository accepts, and one booking object (bare or wrapped) with its writer. A malformed
// reply may only ever end in TypeConversionError; any other escape, a crash or a sanitizer
// report is a finding.
#include "features/bookings/data/models/booking_model.h"
#include "features/bookings/data/repositories/booking_repository_impl.h"

#include "fuzz_support.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

void readBooking(const nlohmann::ordered_json &json)
{
    fuzz::expectOnlyConversionErrors([&] {
        const BookingModel booking = BookingModel::fromJson(json);
        (void)booking.toJson().dump();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        return 0;

    // The whole reply, as GET /bookings returns it.
    fuzz::expectOnlyConversionErrors([&] { (void)BookingRepositoryImpl::readBookingList(json); });
    // The same input as the list itself, in each of the shapes a reply may wrap it in.
    for (const char *shape : {R"({"data":null})", R"({"data":{"bookings":null}})", R"({"data":{"data":null}})"}) {
        auto reply = nlohmann::ordered_json::parse(shape);
        auto &data = reply["data"];
        (data.is_null() ? data : data.begin().value()) = json;
        fuzz::expectOnlyConversionErrors([&] { (void)BookingRepositoryImpl::readBookingList(reply); });
    }
    // One booking, as POST /bookings returns it in "data", and each element of a list.
    readBooking(json);
    if (json.is_array()) {
        for (const auto &element : json)
            readBooking(element);
    }
    return 0;
}
