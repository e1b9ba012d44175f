#pragma once

#include "core/errors/failures.h"
#include "core/result/either.h"
#include "features/bookings/data/models/private_content_model.h"
#include "features/bookings/domain/entities/booking_entity.h"
#include "features/bookings/domain/entities/booking_list.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <nlohmann/json.hpp>

using BookingsResult = Either<Failure, BookingList>;
using BookingResult = Either<Failure, BookingEntity>;
using PrivateContentResult = Either<Failure, PrivateTourContentModel>;

// The bookings feature's access to the company API. Never throws: every outcome is a Failure or
// the value.
class BookingRepository {
public:
    virtual ~BookingRepository() = default;

    // The signed-in customer's bookings, in the reply's order, and whether that is all of them.
    virtual QCoro::Task<BookingsResult> getBookings() = 0;
    // Sends the booking request (a JSON object, sent as it is) and gives the created booking.
    // idempotencyKey names the booking attempt: the server makes at most one booking per key, so
    // every send of the same attempt carries the same key. An empty key: a new attempt of its own.
    virtual QCoro::Task<BookingResult> createBooking(nlohmann::ordered_json request, QString idempotencyKey = {}) = 0;
    // The private content of one booking.
    virtual QCoro::Task<PrivateContentResult> getPrivateContent(qint64 bookingId) = 0;
};
