// The signed-in customer's bookings: the list (in one of three shapes), a new booking (validated,
// stored as sent, answered once per Idempotency-Key), a booking's private content, and the
// private content's downloadable files.

#include "media_urls.h"
#include "private_files.h"
#include "stub_context.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace apistub {

namespace {

// The request body's members, in the order they are checked (and sent).
const char *const kRequestKeys[] = {
    "tour_id", "preferred_date", "adults", "children", "number_of_participants", "customer_name", "customer_email",
    "customer_phone", "package_type", "base_price", "total_amount", "discount_percentage", "discount_amount",
    "special_requirements",
};

// Length is checked after trimming, and a request over this length is refused with 400 before any
// replay lookup. A header that is empty after trimming turns idempotency off for that request.
constexpr int kMaxIdempotencyKeyLength = 255;

// The returned pointer points into the store's own data, so pushing through it changes what the
// store saves. A "bookings" member that is missing or not an array is replaced by an empty array
// first, even when only listing, so callers never check its type.
Json *bookingsOf(StubStore &store)
{
    Json &bookings = store.data()["bookings"];
    if (!bookings.is_array())
        bookings = Json::array();
    return &bookings;
}

// Only JSON integers count. A missing key, the string "5" or the float 5.0 all give the fallback.
// Callers compare a customer id with fallback -1 against a record id with fallback -2, so two
// records that both lack ids never match each other.
qint64 integerOf(const Json &object, const char *key, qint64 fallback = 0)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<qint64>() : fallback;
}

// A missing or non-string member gives an empty QString, which sorts below any real timestamp text
// in listBookings.
QString textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Any stored value is returned as it is, explicit null included. The fallback is used only when
// the key is absent, so a stored "status": null shows as null, not "pending".
Json memberOr(const Json &object, const char *key, Json fallback = nullptr)
{
    const auto it = object.find(key);
    return it == object.end() ? fallback : *it;
}

// An amount as the API writes decimals: text with two decimals ("617.50"); null stays null.
Json decimalText(const Json &value)
{
    // Numbers, whole ones included, are formatted through double: 617.5 gives "617.50" and 100
    // gives "100.00". Strings and null are passed through unchanged.
    if (!value.is_number())
        return value;
    return QString::number(value.get<double>(), 'f', 2).toStdString();
}

// The booking as the API shows it.
Json publicBooking(StubStore &store, const Json &record, const QString &origin)
{
    // A record without "request" still renders: tour_id becomes 0 and the request-derived fields
    // become null.
    const Json request = memberOr(record, "request", Json::object());
    const qint64 tourId = integerOf(request, "tour_id");
    Json tour = Json::object();
    tour["id"] = tourId;
    // If the tour is no longer in the store, the booking still lists, with an empty title and a
    // null image.
    if (const Json *stored = store.findById("tours", tourId)) {
        tour["title"] = memberOr(*stored, "title", "");
        tour["featured_image"] = absoluteMedia(memberOr(*stored, "featured_image"), origin);
    } else {
        tour["title"] = "";
        tour["featured_image"] = nullptr;
    }

    Json out = Json::object();
    out["id"] = memberOr(record, "id");
    out["booking_reference"] = memberOr(record, "booking_reference", "");
    out["tour_id"] = tourId;
    out["tour"] = std::move(tour);
    // Some stored request names differ from the API's: preferred_date is shown as booking_date,
    // and number_of_participants as number_of_people.
    out["booking_date"] = memberOr(request, "preferred_date");
    out["number_of_people"] = memberOr(request, "number_of_participants");
    out["adults"] = memberOr(request, "adults");
    out["children"] = memberOr(request, "children");
    out["total_amount"] = decimalText(memberOr(request, "total_amount"));
    out["deposit_amount"] = decimalText(memberOr(record, "deposit_amount"));
    out["status"] = memberOr(record, "status", "pending");
    out["package_type"] = memberOr(request, "package_type");
    out["base_price"] = decimalText(memberOr(request, "base_price"));
    out["discount_percentage"] = decimalText(memberOr(request, "discount_percentage"));
    out["discount_amount"] = decimalText(memberOr(request, "discount_amount"));
    out["customer_name"] = memberOr(request, "customer_name");
    out["customer_email"] = memberOr(request, "customer_email");
    out["customer_phone"] = memberOr(request, "customer_phone");
    out["special_requirements"] = memberOr(request, "special_requirements");
    // These record-level fields come from createBooking or the seed data, not from the customer's
    // request.
    out["has_private_access"] = memberOr(record, "has_private_access", false);
    out["created_at"] = memberOr(record, "created_at");
    return out;
}

// ---- the list ---------------------------------------------------------------------------------

StubReply listBookings(StubContext &context, StubRequest &request, Json &customer)
{
    // The -1 fallback here and the -2 fallback for records keep a customer without an id from
    // matching records without a customer_id.
    const qint64 customerId = integerOf(customer, "id", -1);
    std::vector<const Json *> mine;
    for (const Json &record : *bookingsOf(context.store)) {
        if (record.is_object() && integerOf(record, "customer_id", -2) == customerId)
            mine.push_back(&record);
    }
    // Newest first (ISO texts in UTC sort as dates), then the larger id.
    std::stable_sort(mine.begin(), mine.end(), [](const Json *a, const Json *b) {
        const QString ca = textOf(*a, "created_at");
        const QString cb = textOf(*b, "created_at");
        if (ca != cb)
            return ca > cb;
        return integerOf(*a, "id") > integerOf(*b, "id");
    });

    // Used only to make tour images absolute URLs on the host the client called.
    const QString origin = originOf(request);
    Json list = Json::array();
    for (const Json *record : mine)
        list.push_back(publicBooking(context.store, *record, origin));

    const qint64 total = qint64(list.size());
    const qint64 pageSize = context.bookingPageSize;
    // Only page 1 is ever produced; later pages are never served. Example: 23 bookings with
    // pageSize 10 give 10 items, per_page 10 and last_page (23+9)/10 = 3. With pageSize 0 every
    // item is returned, per_page is max(total, 15), and last_page is 1.
    auto page = [&list, total, pageSize] {
        // A copy is taken so that list stays whole for the Bookings shape.
        Json first = list;
        if (pageSize > 0 && total > pageSize)
            first.erase(first.begin() + pageSize, first.end());
        Json paged = Json::object();
        paged["current_page"] = 1;
        paged["data"] = std::move(first);
        paged["per_page"] = pageSize > 0 ? pageSize : std::max<qint64>(total, 15);
        paged["total"] = total;
        paged["last_page"] = pageSize > 0 ? std::max<qint64>(1, (total + pageSize - 1) / pageSize) : 1;
        return paged;
    };
    Json data = Json::object();
    // Bookings gives data.bookings as a plain array, Paged puts the page object under
    // data.bookings, and Data makes the page object itself the data.
    switch (context.bookingListShape) {
    case BookingListShape::Bookings:
        data["bookings"] = std::move(list);
        break;
    case BookingListShape::Paged:
        data["bookings"] = page();
        break;
    case BookingListShape::Data:
        data = page();
        break;
    }
    return StubReply::json(200, Json{{"success", true}, {"data", std::move(data)}});
}

// ---- a new booking ------------------------------------------------------------------------------

// Field errors in the order the members are checked; the first failing rule of a member only.
class BookingChecks
{
public:
    // Only references are kept, so the store and the body must outlive run(). createBooking builds
    // and runs a checker within one expression.
    BookingChecks(StubStore &store, const Json &body) : m_store(store), m_body(body) {}

    // Every check runs even after earlier failures, so one reply reports all failing members. The
    // tour found first is passed on because the participant limit depends on it.
    Json run()
    {
        const Json *tour = checkTour();
        checkDate();
        checkCount("adults", "adults", 1, true);
        checkCount("children", "children", 0, false);
        checkParticipants(tour);
        checkRequiredText("customer_name", "customer name", 255);
        checkEmail();
        checkRequiredText("customer_phone", "customer phone", 30);
        checkPackage();
        checkAmount("base_price", "base price");
        checkAmount("total_amount", "total amount");
        checkAmount("discount_percentage", "discount percentage");
        checkAmount("discount_amount", "discount amount");
        checkSpecialRequirements();
        return m_errors;
    }

private:
    // An explicit null counts as absent: {"children": null} is treated as omitted, and {"tour_id":
    // null} reports that the field is required.
    const Json *value(const char *key) const
    {
        const auto it = m_body.find(key);
        return it == m_body.end() || it->is_null() ? nullptr : &*it;
    }

    // Each member gets a one-message array. A second add for the same key would replace the first
    // message.
    void add(const char *key, const QString &message) { m_errors[key] = Json::array({message.toStdString()}); }

    static QString required(const QString &label) { return QStringLiteral("The %1 field is required.").arg(label); }

    // Returns the stored tour only for an integer id of an existing tour. A null return makes
    // checkParticipants skip the limit, and a float such as 3.0 is reported as not an integer.
    const Json *checkTour()
    {
        const Json *id = value("tour_id");
        if (!id) {
            add("tour_id", required(QStringLiteral("tour id")));
            return nullptr;
        }
        if (!id->is_number_integer()) {
            add("tour_id", QStringLiteral("The tour id must be an integer."));
            return nullptr;
        }
        const Json *tour = m_store.findById("tours", id->get<qint64>());
        if (!tour)
            add("tour_id", QStringLiteral("The selected tour id is invalid."));
        return tour;
    }

    void checkDate()
    {
        const Json *date = value("preferred_date");
        // A blank or all-space string counts as missing. Non-string values go on as empty text,
        // which fails the shape check and is reported as not a valid date.
        if (!date || (date->is_string() && QString::fromStdString(date->get<std::string>()).trimmed().isEmpty())) {
            add("preferred_date", required(QStringLiteral("preferred date")));
            return;
        }
        // Both conditions must hold. The pattern allows only the YYYY-MM-DD layout, and QDate
        // rejects impossible days such as month 13.
        static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString text = date->is_string() ? QString::fromStdString(date->get<std::string>()) : QString();
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!shape.match(text).hasMatch() || !day.isValid()) {
            add("preferred_date", QStringLiteral("The preferred date is not a valid date."));
            return;
        }
        // Compared with the stub machine's local date, so today passes and any earlier day fails.
        if (day < QDate::currentDate())
            add("preferred_date", QStringLiteral("The preferred date must be a date after or equal to today."));
    }

    // The count is returned only when it passes, which checkParticipants needs. An absent optional
    // member (children) produces no error. Example: adults 0 gives "The adults must be at least
    // 1."
    std::optional<qint64> checkCount(const char *key, const char *label, qint64 minimum, bool isRequired)
    {
        const Json *count = value(key);
        if (!count) {
            if (isRequired)
                add(key, required(QString::fromLatin1(label)));
            return std::nullopt;
        }
        if (!count->is_number_integer()) {
            add(key, QStringLiteral("The %1 must be an integer.").arg(QString::fromLatin1(label)));
            return std::nullopt;
        }
        const qint64 n = count->get<qint64>();
        if (n < minimum) {
            add(key, QStringLiteral("The %1 must be at least %2.").arg(QString::fromLatin1(label)).arg(minimum));
            return std::nullopt;
        }
        return n;
    }

    void checkParticipants(const Json *tour)
    {
        const auto n = checkCount("number_of_participants", "number of participants", 1, true);
        if (!n || !tour)
            return;
        // A tour without a maximum (0) takes one participant, as the booking form allows.
        const qint64 limit = std::max<qint64>(integerOf(*tour, "max_participants"), 1);
        if (*n > limit)
            add("number_of_participants",
                QStringLiteral("The number of participants may not be greater than %1.").arg(limit));
    }

    // Length is counted after trimming, in QString UTF-16 units, so surrounding spaces never
    // count. The trimmed text is returned for checkEmail's pattern test.
    std::optional<QString> checkRequiredText(const char *key, const char *label, int maxLength)
    {
        const Json *text = value(key);
        if (text && !text->is_string()) {
            add(key, QStringLiteral("The %1 must be a string.").arg(QString::fromLatin1(label)));
            return std::nullopt;
        }
        const QString trimmed = text ? QString::fromStdString(text->get<std::string>()).trimmed() : QString();
        if (trimmed.isEmpty()) {
            add(key, required(QString::fromLatin1(label)));
            return std::nullopt;
        }
        if (trimmed.size() > maxLength) {
            add(key, QStringLiteral("The %1 may not be greater than %2 characters.").arg(QString::fromLatin1(label)).arg(maxLength));
            return std::nullopt;
        }
        return trimmed;
    }

    void checkEmail()
    {
        const auto email = checkRequiredText("customer_email", "customer email", 255);
        // Only a single "@" with no spaces on either side is required: "a@b" passes, while "a b@c"
        // and "a@b@c" fail.
        static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
        if (email && !address.match(*email).hasMatch())
            add("customer_email", QStringLiteral("The customer email must be a valid email address."));
    }

    void checkPackage()
    {
        const Json *package = value("package_type");
        if (!package) {
            add("package_type", required(QStringLiteral("package type")));
            return;
        }
        // A non-string package becomes empty text, so it is reported as invalid rather than as the
        // wrong type. The match is exact and case-sensitive.
        const QString text = package->is_string() ? QString::fromStdString(package->get<std::string>()) : QString();
        if (text != QLatin1String("standard") && text != QLatin1String("premium") && text != QLatin1String("vip"))
            add("package_type", QStringLiteral("The selected package type is invalid."));
    }

    void checkAmount(const char *key, const char *label)
    {
        const Json *amount = value(key);
        if (!amount) {
            add(key, required(QString::fromLatin1(label)));
            return;
        }
        // Integers and floats are both accepted. Numeric strings such as "12.50" are refused.
        // There is no upper bound, and no cross-check between the amounts.
        if (!amount->is_number() || !std::isfinite(amount->get<double>())) {
            add(key, QStringLiteral("The %1 must be a number.").arg(QString::fromLatin1(label)));
            return;
        }
        // Example: -0.01 fails with "at least 0", while 0 passes.
        if (amount->get<double>() < 0.0)
            add(key, QStringLiteral("The %1 must be at least 0.").arg(QString::fromLatin1(label)));
    }

    void checkSpecialRequirements()
    {
        const Json *text = value("special_requirements");
        if (!text)
            return;
        // Optional. Unlike the required texts, the length is counted without trimming.
        if (!text->is_string())
            add("special_requirements", QStringLiteral("The special requirements must be a string."));
        else if (QString::fromStdString(text->get<std::string>()).size() > 1000)
            add("special_requirements", QStringLiteral("The special requirements may not be greater than 1000 characters."));
    }

    StubStore &m_store;
    const Json &m_body;
    // Starts as an empty object, so run() returns {} when every rule passes, which createBooking
    // tests with empty().
    Json m_errors = Json::object();
};

// Used both for a new booking and for a replay. A replay is rendered again from the stored record
// with the current tour data and origin, not returned byte for byte.
StubReply createdReply(StubStore &store, const Json &record, const QString &origin)
{
    Json data = Json::object();
    data["booking"] = publicBooking(store, record, origin);
    Json body = Json::object();
    body["success"] = true;
    body["message"] = "Booking created successfully.";
    body["data"] = std::move(data);
    return StubReply::json(201, std::move(body));
}

StubReply createBooking(StubContext &context, StubRequest &request, Json &customer)
{
    const qint64 customerId = integerOf(customer, "id", -1);
    const QString origin = originOf(request);

    // A key seen before (from this customer) answers with the booking it made.
    const QByteArray key = request.header("Idempotency-Key").trimmed();
    // The key alone decides a replay. A repeated key answers with the stored booking even when the
    // new body differs or would fail validation. The same key from another customer creates a new
    // booking.
    if (key.size() > kMaxIdempotencyKeyLength)
        return StubReply::message(400, QStringLiteral("The Idempotency-Key header is too long."));
    if (!key.isEmpty()) {
        for (const Json &record : *bookingsOf(context.store)) {
            if (record.is_object() && integerOf(record, "customer_id", -2) == customerId
                && textOf(record, "idempotency_key") == QString::fromUtf8(key)) {
                StubReply reply = createdReply(context.store, record, origin);
                reply.extraHeaders.append(qMakePair(QByteArray("Idempotent-Replayed"), QByteArray("true")));
                return reply;
            }
        }
    }

    // A missing body or a non-object body gets a plain 400 message instead of field errors.
    if (!request.json || !request.json->is_object())
        return StubReply::message(400, QStringLiteral("The request body must be a JSON object."));
    const Json errors = BookingChecks(context.store, *request.json).run();
    if (!errors.empty())
        return StubReply::validation(errors);

    // Stored as sent: the request's members in their order, values untouched.
    Json sent = Json::object();
    // Every listed member is stored in this order, absent ones as null. Body members not in
    // kRequestKeys are dropped, and strings keep any spaces the checks trimmed away.
    for (const char *member : kRequestKeys) {
        const auto it = request.json->find(member);
        sent[member] = it == request.json->end() ? Json(nullptr) : *it;
    }
    const qint64 id = context.store.nextId("bookings");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Json record = Json::object();
    record["id"] = id;
    record["customer_id"] = customerId;
    // Example: id 42 gives "QF-<current UTC year>-000042". Ids above 999999 simply produce more
    // digits.
    record["booking_reference"] = QStringLiteral("QF-%1-%2").arg(now.date().year()).arg(id, 6, 10, QLatin1Char('0')).toStdString();
    record["status"] = "pending";
    record["deposit_amount"] = nullptr;
    record["has_private_access"] = false;
    // UTC ISO text, which listBookings sorts as plain text.
    record["created_at"] = now.toString(Qt::ISODate).toStdString();
    // Stored as null when there is no key, so keyless bookings never match a later replay.
    record["idempotency_key"] = key.isEmpty() ? Json(nullptr) : Json(key.toStdString());
    record["request"] = std::move(sent);
    bookingsOf(context.store)->push_back(record);
    // Appended before saving, so the next replay scan sees this record.
    context.store.save();
    return createdReply(context.store, record, origin);
}

// ---- private content ----------------------------------------------------------------------------

StubReply privateContent(StubContext &context, StubRequest &request, Json &customer)
{
    bool ok = false;
    // A non-numeric id leaves ok false and gets the same 404 as an unknown id.
    const qint64 id = request.param(QStringLiteral("id")).toLongLong(&ok);
    const Json *record = ok ? context.store.findById("bookings", id) : nullptr;
    // Another customer's booking is as unknown as a booking that does not exist.
    if (!record || integerOf(*record, "customer_id", -2) != integerOf(customer, "id", -1))
        return StubReply::message(404, QStringLiteral("Booking not found."));
    const auto access = record->find("has_private_access");
    // Only a JSON true opens the content. A missing value, false, or the string "true" gives 403.
    // The 404 check runs first, so other customers' bookings never reach this answer.
    if (access == record->end() || !access->is_boolean() || !access->get<bool>())
        return StubReply::message(403, QStringLiteral("Private content is not available for this booking yet."));

    const QString origin = originOf(request);
    const Json booking = publicBooking(context.store, *record, origin);
    // Works on a copy, so rewriting URLs never changes the store. A non-object private_content is
    // returned unchanged.
    Json content = memberOr(*record, "private_content", Json::object());
    if (content.is_object()) {
        if (auto description = content.find("description"); description != content.end() && description->is_string()) {
            // Pictures in the description point at this host too.
            QString html = QString::fromStdString(description->get<std::string>());
            // Only the exact double-quoted spelling is rewritten: src="/media/a.jpg" becomes
            // src="<origin>/api/v1/media/a.jpg".
            html.replace(QStringLiteral("src=\"/media/"), QStringLiteral("src=\"") + origin + QStringLiteral("/api/v1/media/"));
            *description = html.toStdString();
        }
        if (auto files = content.find("files"); files != content.end() && files->is_array()) {
            for (Json &file : *files) {
                if (!file.is_object())
                    continue;
                const QString url = textOf(file, "url");
                const QString prefix = QStringLiteral("/media/private/");
                // A size is filled in only for files that privateFile can serve, so it matches the
                // bytes the download route returns. Other files keep any stored size.
                if (url.startsWith(prefix)) {
                    if (const auto served = privateFile(url.mid(prefix.size())))
                        file["size"] = qint64(served->bytes.size());
                }
                file["url"] = absoluteMedia(memberOr(file, "url"), origin);
            }
        }
    }

    Json data = Json::object();
    // Only the reference and the tour are taken from the public booking view; its other fields are
    // not sent.
    data["booking_number"] = booking["booking_reference"];
    data["tour"] = booking["tour"];
    data["private_content"] = std::move(content);
    return StubReply::json(200, Json{{"success", true}, {"data", std::move(data)}});
}

StubReply privateFileDownload(StubRequest &request)
{
    // Takes no customer. Whether a file exists depends only on privateFile and the name in the
    // path.
    const auto file = privateFile(request.param(QStringLiteral("name")));
    if (!file)
        return StubReply::notFound();
    StubReply reply;
    reply.rawBody = file->bytes;
    reply.contentType = file->contentType;
    // Asks the client to save the bytes under the requested name.
    reply.extraHeaders.append(qMakePair(QByteArray("Content-Disposition"),
                                        "attachment; filename=\"" + request.param(QStringLiteral("name")).toLatin1() + '"'));
    return reply;
}

} // namespace

// Each handler captures context by reference, so the context must outlive the router. Three of the
// routes pass through context.authenticated, which supplies the customer; the media route does
// not.
void registerBookingRoutes(StubContext &context)
{
    context.router.add("GET", QStringLiteral("/bookings"), context.authenticated([&context](StubRequest &request, Json &customer) {
        return listBookings(context, request, customer);
    }));
    context.router.add("POST", QStringLiteral("/bookings"), context.authenticated([&context](StubRequest &request, Json &customer) {
        return createBooking(context, request, customer);
    }));
    context.router.add("GET", QStringLiteral("/bookings/{id}/private-content"),
                       context.authenticated([&context](StubRequest &request, Json &customer) {
                           return privateContent(context, request, customer);
                       }));
    context.router.add("GET", QStringLiteral("/media/private/{name}"),
                       [](StubRequest &request) { return privateFileDownload(request); });
}

} // namespace apistub
