#pragma once

#include "features/bookings/domain/entities/booking_entity.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

struct BookingInitial {
    bool operator==(const BookingInitial &) const = default;
};

// A list load is under way.
struct BookingLoading {
    bool operator==(const BookingLoading &) const = default;
};

// The bookings in the reply's order; possibly none. `complete` and `total` as in BookingList.
struct BookingsLoaded {
    QList<BookingEntity> bookings;
    bool complete = true;
    std::optional<qint64> total;
    bool operator==(const BookingsLoaded &) const = default;
};

struct BookingCreating {
    bool operator==(const BookingCreating &) const = default;
};

struct BookingCreated {
    BookingEntity booking;
    bool operator==(const BookingCreated &) const = default;
};

// A load or a creation failed; the Failure's message.
struct BookingError {
    QString message;
    bool operator==(const BookingError &) const = default;
};

using BookingState = std::variant<BookingInitial, BookingLoading, BookingsLoaded, BookingCreating, BookingCreated, BookingError>;
