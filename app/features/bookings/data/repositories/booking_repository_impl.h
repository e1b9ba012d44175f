#pragma once

#include "features/bookings/data/repositories/booking_repository.h"

#include <chrono>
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
// A creation goes out with the attempt's "Idempotency-Key", which the server answers with the
// booking it made for that key before, if any. The whole attempt, resends and pauses included,
// ends within the HTTP client's time-out (30 s) of its start. When the connection was closed or
// reset before a whole reply came back (the request may have been carried out), it is sent again
// with the same key, a few times with a growing pause, in whatever time the attempt has left. A
// reply that does not come in time ends the attempt: its wait was the attempt's time.
class BookingRepositoryImpl : public BookingRepository {
public:
    static constexpr const char *kIdempotencyHeader = "Idempotency-Key";

    // How often a creation is sent at most, the pause before the first resend (each further pause
    // is three times the one before), and the time of the whole attempt.
    struct ResendPolicy {
        int maxSends = 3;
        std::chrono::milliseconds firstPause{300};
        std::chrono::milliseconds attemptTime{30000}; // the HTTP client's time-out
    };

    explicit BookingRepositoryImpl(std::shared_ptr<ApiClient> apiClient);

    // A fresh key for a new booking attempt.
    static QString newIdempotencyKey();

    // For tests: other bounds for the resends.
    void setResendPolicy(ResendPolicy policy) { m_resendPolicy = policy; }

    QCoro::Task<BookingsResult> getBookings() override;
    QCoro::Task<BookingResult> createBooking(nlohmann::ordered_json request, QString idempotencyKey = {}) override;
    QCoro::Task<PrivateContentResult> getPrivateContent(qint64 bookingId) override;

    // The bookings of a list reply's body, or nothing when its shape is none of the three.
    // Throws TypeConversionError when a booking cannot be read.
    static std::optional<BookingList> readBookingList(const nlohmann::ordered_json &body);

private:
    std::shared_ptr<ApiClient> m_apiClient;
    ResendPolicy m_resendPolicy;
};
