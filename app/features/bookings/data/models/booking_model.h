#pragma once

#include "features/bookings/domain/entities/booking_entity.h"

#include <nlohmann/json.hpp>

// A booking with its JSON reader and writer; no fields of its own.
struct BookingModel : BookingEntity {
    BookingModel() = default;
    explicit BookingModel(BookingEntity entity) : BookingEntity(std::move(entity)) {}

    // Reads a booking object, bare or wrapped in a "booking" member. Members that are missing or
    // null take their fallbacks (see the .cpp); a member of the wrong JSON type, a missing "id" or
    // an amount that is not numeric throws TypeConversionError and nothing is built. Dates never
    // fail: an unreadable one is the current local time.
    static BookingModel fromJson(const nlohmann::ordered_json &json);

    // {"tour_id", "booking_date", "number_of_people", "customer_name", "customer_email",
    //  "customer_phone", "special_requests"} in this order; absent texts as null.
    nlohmann::ordered_json toJson() const;
};
