#pragma once

#include "support/call_gate.h"
#include "features/bookings/data/repositories/booking_repository.h"

#include <QCoreApplication>
#include <QList>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

// One call of the repository, held until the test completes it.
template<typename Result>
struct HeldCall {
    Gate gate;
    std::optional<Result> result;
    bool throws = false; // complete by throwing instead of returning
};

// A BookingRepository whose every call waits until the test completes it, with a result or (for
// the private content) by throwing.
class ScriptedBookingRepository : public BookingRepository {
public:
    QList<std::shared_ptr<HeldCall<BookingsResult>>> listCalls;
    QList<std::shared_ptr<HeldCall<BookingResult>>> createCalls;
    QList<std::shared_ptr<HeldCall<PrivateContentResult>>> privateCalls;
    QList<nlohmann::ordered_json> requests;
    QList<QString> idempotencyKeys; // of each creation, as passed
    QList<qint64> privateContentIds;

    QCoro::Task<BookingsResult> getBookings() override
    {
        auto call = std::make_shared<HeldCall<BookingsResult>>();
        listCalls << call;
        co_await call->gate.wait();
        BookingsResult result = *call->result; // co_return of an lvalue would move it out
        co_return result;
    }

    QCoro::Task<BookingResult> createBooking(nlohmann::ordered_json request, QString idempotencyKey) override
    {
        requests << request;
        idempotencyKeys << idempotencyKey;
        auto call = std::make_shared<HeldCall<BookingResult>>();
        createCalls << call;
        co_await call->gate.wait();
        BookingResult result = *call->result;
        co_return result;
    }

    QCoro::Task<PrivateContentResult> getPrivateContent(qint64 bookingId) override
    {
        privateContentIds << bookingId;
        auto call = std::make_shared<HeldCall<PrivateContentResult>>();
        privateCalls << call;
        co_await call->gate.wait();
        if (call->throws)
            throw std::runtime_error("the repository broke its promise");
        PrivateContentResult result = *call->result;
        co_return result;
    }

    // Lets every call still held go with a failure, so that no call (nor the holder it keeps
    // alive) outlives the test.
    void releaseHeldCalls()
    {
        const NetworkFailure released(QStringLiteral("released at the end of the test"));
        for (const auto &call : listCalls) {
            if (!call->gate.isOpen())
                complete(call, BookingsResult::left(released));
        }
        for (const auto &call : createCalls) {
            if (!call->gate.isOpen())
                complete(call, BookingResult::left(released));
        }
        for (const auto &call : privateCalls) {
            if (!call->gate.isOpen())
                complete(call, PrivateContentResult::left(released));
        }
    }

    template<typename Result>
    static void complete(const std::shared_ptr<HeldCall<Result>> &call, Result result)
    {
        call->result = std::move(result);
        call->gate.open();
        QCoreApplication::processEvents();
    }

    template<typename Result>
    static void fail(const std::shared_ptr<HeldCall<Result>> &call)
    {
        call->throws = true;
        call->gate.open();
        QCoreApplication::processEvents();
    }
};
