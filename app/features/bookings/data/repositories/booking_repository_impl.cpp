#include "features/bookings/data/repositories/booking_repository_impl.h"

#include "core/errors/exceptions.h"
#include "core/json/json_read.h"
#include "core/network/api_client.h"
#include "core/network/api_error_handler.h"
#include "core/network/http_error.h"
#include "features/bookings/data/models/booking_model.h"

#include <QDeadlineTimer>
#include <QUuid>

#include <QCoroTimer>
#include <limits>

using nlohmann::ordered_json;

namespace {

const QString kInvalidResponseFormat = QStringLiteral("Invalid response format");

QList<BookingEntity> readAll(const ordered_json &list)
{
    QList<BookingEntity> bookings;
    bookings.reserve(qsizetype(list.size()));
    for (const ordered_json &element : list)
        bookings << BookingModel::fromJson(element);
    return bookings;
}

// A count a page states ("total", "current_page", "last_page"): a whole number, or none when it is
// absent, negative, beyond 64 bits (read as the largest 64-bit integer, in either form) or of
// another form. Never throws: a page whose figures cannot be trusted still lists its bookings.
std::optional<qint64> pageCount(const ordered_json &page, const char *key)
{
    const ordered_json *value = json_read::member(page, key);
    if (!value)
        return std::nullopt;
    const std::optional<std::int64_t> count = json_read::integerOrIntegerText(*value);
    if (!count || *count < 0 || *count == std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return qint64(*count);
}

// The bookings of a page ({"data": [...], "total", "current_page", "last_page", ...}).
BookingList readPage(const ordered_json &page, const ordered_json &list)
{
    QList<BookingEntity> bookings = readAll(list);
    const qint64 held = bookings.size();
    const std::optional<qint64> total = pageCount(page, "total");
    bool complete = false;
    if (total)
        complete = *total == held;
    else
        complete = pageCount(page, "current_page").value_or(1) == 1 && pageCount(page, "last_page") == 1;
    std::optional<qint64> all;
    if (total && *total >= held)
        all = total;
    else if (complete)
        all = held;
    return BookingList(std::move(bookings), complete, all);
}

// The reply's "data" object; throws when it is missing or not an object.
const ordered_json &dataObject(const ordered_json &body)
{
    const ordered_json *data = json_read::member(body, "data");
    if (!data)
        throw TypeConversionError(QStringLiteral("The reply has no \"data\""));
    return json_read::requireObject(*data, "data");
}

} // namespace

BookingRepositoryImpl::BookingRepositoryImpl(std::shared_ptr<ApiClient> apiClient) : m_apiClient(std::move(apiClient)) {}

std::optional<BookingList> BookingRepositoryImpl::readBookingList(const ordered_json &body)
{
    // A "data" that is not an object (a list, a text, a number) is none of the shapes either.
    const ordered_json *data = json_read::member(body, "data");
    if (!data || !data->is_object())
        return std::nullopt;
    const ordered_json *bookings = json_read::member(*data, "bookings");
    const ordered_json &candidate = bookings ? *bookings : *data;
    if (candidate.is_array())
        return BookingList(readAll(candidate));
    if (candidate.is_object()) {
        const auto page = candidate.find("data");
        if (page != candidate.end() && page->is_array())
            return readPage(candidate, *page);
    }
    return std::nullopt;
}

QCoro::Task<BookingsResult> BookingRepositoryImpl::getBookings()
{
    std::shared_ptr<ApiClient> client = m_apiClient;
    std::exception_ptr error;
    try {
        const ordered_json body = co_await client->get(QStringLiteral("/bookings"));
        if (auto bookings = readBookingList(body))
            co_return BookingsResult::right(std::move(*bookings));
        co_return BookingsResult::left(ServerFailure(kInvalidResponseFormat));
    } catch (...) {
        error = std::current_exception();
    }
    co_return BookingsResult::left(ApiErrorHandler::toFailure(error));
}

QString BookingRepositoryImpl::newIdempotencyKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QCoro::Task<BookingResult> BookingRepositoryImpl::createBooking(ordered_json request, QString idempotencyKey)
{
    std::shared_ptr<ApiClient> client = m_apiClient;
    const ResendPolicy policy = m_resendPolicy;
    const QDeadlineTimer attemptEnds(policy.attemptTime, Qt::PreciseTimer);
    if (idempotencyKey.isEmpty())
        idempotencyKey = newIdempotencyKey();
    QList<QPair<QByteArray, QByteArray>> headers;
    headers.append(qMakePair(QByteArray(kIdempotencyHeader), idempotencyKey.toUtf8()));
    std::exception_ptr error;
    std::chrono::milliseconds pause = policy.firstPause;
    for (int sent = 1;; ++sent) {
        bool sendAgain = false;
        try {
            const ordered_json body = co_await client->post(QStringLiteral("/bookings"), request, headers, attemptEnds);
            co_return BookingResult::right(BookingModel::fromJson(dataObject(body)));
        } catch (const HttpError &e) {
            error = std::current_exception();
            // Same key: a booking the server made already is answered, not made again. Only a cut
            // connection is worth another try, and only while the attempt has time beyond the pause.
            sendAgain = e.connectionDropped && sent < policy.maxSends
                && std::chrono::milliseconds(attemptEnds.remainingTime()) > pause;
        } catch (...) {
            error = std::current_exception();
        }
        if (!sendAgain)
            break;
        co_await QCoro::sleepFor(pause);
        pause *= 3;
    }
    co_return BookingResult::left(ApiErrorHandler::toFailure(error));
}

QCoro::Task<PrivateContentResult> BookingRepositoryImpl::getPrivateContent(qint64 bookingId)
{
    std::shared_ptr<ApiClient> client = m_apiClient;
    std::exception_ptr error;
    try {
        const ordered_json body =
            co_await client->get(QStringLiteral("/bookings/") + QString::number(bookingId) + QStringLiteral("/private-content"));
        co_return PrivateContentResult::right(PrivateTourContentModel::fromJson(dataObject(body)));
    } catch (...) {
        error = std::current_exception();
    }
    co_return PrivateContentResult::left(ApiErrorHandler::toFailure(error));
}
