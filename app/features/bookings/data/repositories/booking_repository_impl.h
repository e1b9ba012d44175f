#pragma once

#include "features/bookings/data/repositories/booking_repository.h"

#include <memory>

class ApiClient;

// The bookings over ApiClient. No connectivity check: an offline request fails in the HTTP
// client and comes back as its translated Failure.
//
// The list is accepted in three shapes: "data"."bookings" a list; "data"."bookings" an object
// whose "data" is a list (a page); "data" an object without "bookings" (or with "bookings" null)
// whose "data" is a list. Anything else is "Invalid response format"; one booking that cannot be
// read fails the whole list. A plain list is every booking of the customer; a page is all of them
// only when it says so (its "total" is its own size, or without a "total" it is page 1 of 1), and
// its "total" counts them all (figures it cannot vouch for stay unknown, the list still loads).
//
// Each createBooking call sends a new "Idempotency-Key": the server answers a request whose
// connection dropped and that Qt sent again with the booking it made the first time.
class BookingRepositoryImpl : public BookingRepository {
public:
    static constexpr const char *kIdempotencyHeader = "Idempotency-Key";

    explicit BookingRepositoryImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<BookingsResult> getBookings() override;
    QCoro::Task<BookingResult> createBooking(nlohmann::ordered_json request) override;
    QCoro::Task<PrivateContentResult> getPrivateContent(qint64 bookingId) override;

    // The bookings of a list reply's body, or nothing when its shape is none of the three.
    // Throws TypeConversionError when a booking cannot be read.
    static std::optional<BookingList> readBookingList(const nlohmann::ordered_json &body);

private:
    std::shared_ptr<ApiClient> m_apiClient;
};
