#pragma once

#include "features/bookings/domain/entities/booking_entity.h"

#include <QList>

#include <optional>
#include <utility>

// The customer's bookings as one list reply gave them, with what the reply tells of the rest: a
// plain list is every booking; a page may be one of several.
struct BookingList {
    QList<BookingEntity> bookings; // in the reply's order
    // The list holds every booking of the customer.
    bool complete = true;
    // How many bookings the customer has in all: the size of a complete list, or the total a
    // page states; none when a page does not say (or says less than it holds).
    std::optional<qint64> total = 0;

    BookingList() = default;
    // Every booking of the customer.
    BookingList(QList<BookingEntity> all) : bookings(std::move(all)), total(bookings.size()) {}
    BookingList(QList<BookingEntity> some, bool isComplete, std::optional<qint64> allCount)
        : bookings(std::move(some)), complete(isComplete), total(allCount)
    {
    }

    bool operator==(const BookingList &) const = default;
};
