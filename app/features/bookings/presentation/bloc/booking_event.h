#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <variant>

// The signed-in customer's bookings, afresh.
struct LoadBookingsEvent {
    bool operator==(const LoadBookingsEvent &) const = default;
};

// A new booking: the request body exactly as it is to be sent (a JSON object, members in order),
// and the key of the booking attempt it belongs to (empty: an attempt of its own).
struct CreateBookingEvent {
    nlohmann::ordered_json request;
    QString idempotencyKey;

    bool operator==(const CreateBookingEvent &) const = default;
};

// Handled (BookingLoading) but sent by nothing yet: the API has no endpoint for them.
struct LoadBookingDetailsEvent {
    bool operator==(const LoadBookingDetailsEvent &) const = default;
};
struct CancelBookingEvent {
    bool operator==(const CancelBookingEvent &) const = default;
};

using BookingEvent = std::variant<LoadBookingsEvent, CreateBookingEvent, LoadBookingDetailsEvent, CancelBookingEvent>;
