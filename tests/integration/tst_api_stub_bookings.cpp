// The stand-in API's booking endpoints over real HTTP on loopback: the customer's list in each of
// its three shapes, a new booking validated (field errors in the server's order), stored as sent
// and answered once per Idempotency-Key (also when Qt re-sends it after a dropped connection),
// private content with its 403 and 404 rules, the downloadable files, and persistence.
#include "api_stub_server.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <nlohmann/json.hpp>

#include <memory>

using Json = nlohmann::ordered_json;

namespace {

// Customer whose token init issues for every test; the six bookings that each list expectation
// below counts, ids 5, 6, 1, 4, 2 and 3, are this customer's.
const QString demoEmail = QStringLiteral("demo@quillfen.test");
// A second customer, used only to show that an Idempotency-Key belongs to one customer; the test
// marks it verified before it issues this customer's token.
const QString pendingEmail = QStringLiteral("pending@quillfen.test");

// Everything send reads off a reply before handing it to deleteLater, so a test can inspect the
// result after the reply object is gone.
struct HttpResult
{
    // False when the reply neither had finished nor finished within the 10 second wait.
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // 0 when no HTTP status came back, since an absent status attribute converts to 0.
    int status = 0;
    QList<QNetworkReply::RawHeaderPair> headers;
    // Left empty unless the reply was still open when read.
    QByteArray body;

    // Parsing with exceptions off turns a body that is not JSON into a discarded value instead of
    // throwing from parse, so a check on it fails rather than the test ending early.
    Json json() const { return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false); }
    QByteArray header(const QByteArray &name) const
    {
        // Header names compare case-insensitively and the first match wins; an absent header gives
        // an empty QByteArray, which the replay test compares against.
        for (const auto &[key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

// Tests compare values through their compact text, so member order, number form and type all
// count: the string "4394.00" never equals the number 4394.
QByteArray dump(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// A valid request body of the booking form for tour 10 (price 99, no tiers), 5 people, premium.
Json bookingRequest()
{
    Json body = Json::object();
    body["tour_id"] = 10;
    // Thirty days ahead keeps the date past the "after or equal to today" rule whenever the test
    // runs.
    body["preferred_date"] = QDate::currentDate().addDays(30).toString(Qt::ISODate).toStdString();
    body["adults"] = 5;
    body["children"] = 0;
    body["number_of_participants"] = 5;
    body["customer_name"] = "Alex Rider";
    body["customer_email"] = "demo@quillfen.test";
    body["customer_phone"] = "+44 20 7946 0958";
    body["package_type"] = "premium";
    body["base_price"] = 99.0;
    // The amounts agree with 5 × 99 = 495 raised by 30% to 643.5, less 5% (32.175) = 611.325; the
    // server answers this total as "611.33".
    body["total_amount"] = 611.325;
    body["discount_percentage"] = 5.0;
    // The trailing digits are the double that 643.5 × 0.05 gives, and the persistence test expects
    // this exact number form back from storage.
    body["discount_amount"] = 32.17500000000001;
    // Null is accepted here, while a number is refused (see the "several, in order" row).
    body["special_requirements"] = nullptr;
    return body;
}

// Ids come back in list order, so comparing these lists checks the order as well as the members.
QList<qint64> idsOf(const Json &list)
{
    QList<qint64> ids;
    for (const Json &booking : list)
        ids << booking["id"].get<qint64>();
    return ids;
}

} // namespace

// init gives each test a new ApiStubServer listening on loopback and a token for the demo
// customer, and cleanup destroys that server. As a result, stored bookings, the list shape, page
// size and faults never carry from one test to the next. Only the network manager lives for the
// whole run.
class TstApiStubBookings : public QObject
{
    Q_OBJECT

private:
    // Set up once in initTestCase: no proxy, so loopback requests never go through a system proxy,
    // and manual redirects, so a redirect shows as its own status.
    QNetworkAccessManager m_nam;
    // Replaced in init and again by the tests that start a second server on the same data file.
    std::unique_ptr<ApiStubServer> m_stub;
    // The demo customer's token, issued anew by init; book falls back to it whenever it is given
    // no token.
    QString m_token;

    // JSON Content-Type and Accept go on every request, while Authorization and Idempotency-Key
    // are sent only when non-empty; an empty token or key is therefore how tests send an
    // unauthenticated or keyless request.
    HttpResult send(const QByteArray &method, const QUrl &url, const QByteArray &body, const QString &token,
                    const QByteArray &idempotencyKey = {})
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Accept", "application/json");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        if (!idempotencyKey.isEmpty())
            request.setRawHeader("Idempotency-Key", idempotencyKey);
        // A null body picks the form without a body, which is what GET passes with {}; an empty
        // but non-null QByteArray would still be sent as a body.
        QNetworkReply *reply = body.isNull() ? m_nam.sendCustomRequest(request, method)
                                             : m_nam.sendCustomRequest(request, method, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        HttpResult result;
        // isFinished is checked first so an already finished reply needs no signal; otherwise the
        // wait runs the event loop for at most 10 seconds.
        result.finished = reply->isFinished() || finished.wait(10000);
        result.error = reply->error();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.headers = reply->rawHeaderPairs();
        if (reply->isOpen())
            result.body = reply->readAll();
        // Deleted later rather than at once, so the manager can finish with the reply when control
        // returns to the event loop.
        reply->deleteLater();
        return result;
    }

    QUrl apiUrl(const QString &path) const
    {
        QUrl url = m_stub->baseUrl();
        // The path is appended to the base URL's own path, so a base path of /x turns /bookings
        // into /x/bookings.
        url.setPath(url.path() + path);
        return url;
    }

    HttpResult get(const QString &path, const QString &token) { return send("GET", apiUrl(path), {}, token); }
    HttpResult book(const Json &body, const QByteArray &key = {}, const QString &token = {})
    {
        // An empty token falls back to m_token, so book can never send an unauthenticated POST;
        // the refused case passes "not-a-token" instead.
        return send("POST", apiUrl(QStringLiteral("/bookings")), dump(body), token.isEmpty() ? m_token : token, key);
    }
    HttpResult control(const QString &path, const Json &body)
    {
        return send("POST", QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_stub->port()).arg(path)), dump(body), {});
    }

    // The stored bookings of the demo customer, oldest first.
    Json storedBookings(const QString &dataFile)
    {
        QFile file(dataFile);
        // A file that cannot be opened counts as no bookings.
        if (!file.open(QIODevice::ReadOnly))
            return Json::array();
        const QByteArray text = file.readAll();
        // A file that is not JSON makes parse throw, which ends the test.
        return Json::parse(text.constData(), text.constData() + text.size())["bookings"];
    }

private slots:
    void initTestCase()
    {
        m_nam.setProxy(QNetworkProxy::NoProxy);
        m_nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    void init()
    {
        // A new server for each test, so the seeded data starts the same every time.
        m_stub = std::make_unique<ApiStubServer>();
        QVERIFY(m_stub->listen());
        m_token = m_stub->issueToken(demoEmail);
        QVERIFY(!m_token.isEmpty());
    }

    void cleanup() { m_stub.reset(); }

    // ---- the list ------------------------------------------------------------------------------

    void listsTheCustomersBookingsNewestFirst_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("path"); // where the list sits under "data"
        // path names where the array sits under "data" for that shape, as dotted keys.
        QTest::newRow("bookings") << int(ApiStubServer::BookingListShape::Bookings) << "bookings";
        QTest::newRow("paged") << int(ApiStubServer::BookingListShape::Paged) << "bookings.data";
        QTest::newRow("data") << int(ApiStubServer::BookingListShape::Data) << "data";
    }

    void listsTheCustomersBookingsNewestFirst()
    {
        QFETCH(int, shape);
        QFETCH(QString, path);
        m_stub->setBookingListShape(ApiStubServer::BookingListShape(shape));
        const HttpResult reply = get(QStringLiteral("/bookings"), m_token);
        QCOMPARE(reply.status, 200);
        const Json body = reply.json();
        // The walk follows the dotted path: "bookings.data" reaches
        // body["data"]["bookings"]["data"].
        const Json *list = &body["data"];
        for (const QString &key : path.split(QLatin1Char('.')))
            list = &(*list)[key.toStdString()];
        QVERIFY(list->is_array());
        // Only the demo customer's own bookings (7 belongs to another customer), newest first.
        QCOMPARE(idsOf(*list), (QList<qint64>{5, 6, 1, 4, 2, 3}));

        // Every status, with and without pictures, packages and discounts.
        QStringList statuses;
        for (const Json &booking : *list)
            statuses << QString::fromStdString(booking["status"].get<std::string>());
        QCOMPARE(statuses, (QStringList{"pending", "confirmed", "confirmed", "cancelled", "completed", "pending"}));
        // Index 2 of the newest-first order is booking 1.
        const Json &first = (*list)[2];
        QCOMPARE(dump(first["booking_reference"]), dump(Json("QF-2026-000001")));
        QCOMPARE(dump(first["tour"]["title"]), dump(Json("Dolomites Crossing")));
        // The picture address is absolute and built on the server's base URL, so it changes with
        // the port.
        QCOMPARE(QString::fromStdString(first["tour"]["featured_image"].get<std::string>()),
                 m_stub->baseUrl().toString() + QStringLiteral("/media/tours/19.png"));
        QCOMPARE(dump(first["booking_date"]), dump(Json("2027-06-14")));
        // Amounts come as strings with two decimals.
        QCOMPARE(dump(first["total_amount"]), dump(Json("4394.00")));
        QCOMPARE(dump(first["has_private_access"]), dump(Json(true)));
        // Index 5 is booking 3.
        const Json &withoutImage = (*list)[5];
        QVERIFY(withoutImage["tour"]["featured_image"].is_null());
        QVERIFY(withoutImage["package_type"].is_null());
        QVERIFY(withoutImage["discount_amount"].is_null());
    }

    void theListShapeIsSetOverHttpAndReset()
    {
        QCOMPARE(control(QStringLiteral("/_stub/booking-list-shape"), Json{{"shape", "paged"}}).status, 200);
        QCOMPARE(m_stub->bookingListShape(), ApiStubServer::BookingListShape::Paged);
        // An unknown shape is refused with 400 and leaves the shape set earlier in place.
        QCOMPARE(control(QStringLiteral("/_stub/booking-list-shape"), Json{{"shape", "flat"}}).status, 400);
        QCOMPARE(m_stub->bookingListShape(), ApiStubServer::BookingListShape::Paged);
        m_stub->reset();
        QCOMPARE(m_stub->bookingListShape(), ApiStubServer::BookingListShape::Bookings);
    }

    // With a page size, a paged shape holds the first page only and says how many there are.
    void aPagedListCanHoldTheFirstPageOnly()
    {
        // A page size of 0 is refused; with 4 per page the six bookings need ceil(6 / 4) = 2
        // pages.
        QCOMPARE(control(QStringLiteral("/_stub/booking-list-shape"), Json{{"shape", "paged"}, {"per_page", 0}}).status, 400);
        QCOMPARE(control(QStringLiteral("/_stub/booking-list-shape"), Json{{"shape", "paged"}, {"per_page", 4}}).status, 200);
        QCOMPARE(m_stub->bookingPageSize(), 4);
        const Json page = get(QStringLiteral("/bookings"), m_token).json()["data"]["bookings"];
        QCOMPARE(idsOf(page["data"]), (QList<qint64>{5, 6, 1, 4}));
        QCOMPARE(dump(page["current_page"]), dump(Json(1)));
        QCOMPARE(dump(page["per_page"]), dump(Json(4)));
        QCOMPARE(dump(page["total"]), dump(Json(6)));
        QCOMPARE(dump(page["last_page"]), dump(Json(2)));

        // With 6 per page the whole list fits on one page, so last_page is 1.
        m_stub->setBookingListShape(ApiStubServer::BookingListShape::Data, 6);
        const Json whole = get(QStringLiteral("/bookings"), m_token).json()["data"];
        QCOMPARE(idsOf(whole["data"]), (QList<qint64>{5, 6, 1, 4, 2, 3}));
        QCOMPARE(dump(whole["last_page"]), dump(Json(1)));
        m_stub->reset();
        // reset also returns the page size to 0.
        QCOMPARE(m_stub->bookingPageSize(), 0);
    }

    void bookingsNeedASignedInCustomer()
    {
        QCOMPARE(get(QStringLiteral("/bookings"), {}).status, 401);
        QCOMPARE(book(bookingRequest(), {}, QStringLiteral("not-a-token")).status, 401);
        QCOMPARE(get(QStringLiteral("/bookings/1/private-content"), {}).status, 401);
    }

    // ---- a new booking -------------------------------------------------------------------------

    void aNewBookingIsStoredAsSentAndPersisted()
    {
        // The folder, and the data file in it, are removed when the test ends.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("stub.json"));
        m_stub->setDataFile(file);
        const qsizetype before = qsizetype(storedBookings(file).size());
        m_token = m_stub->issueToken(demoEmail);

        const Json request = bookingRequest();
        const HttpResult reply = book(request);
        QCOMPARE(reply.status, 201);
        const Json booking = reply.json()["data"]["booking"];
        // New ids continue after the largest stored one, 7 in the seeded data; the reference holds
        // the current year and the id padded to six digits.
        QCOMPARE(booking["id"].get<qint64>(), 8);
        QCOMPARE(QString::fromStdString(booking["booking_reference"].get<std::string>()),
                 QStringLiteral("QF-%1-000008").arg(QDate::currentDate().year()));
        QCOMPARE(dump(booking["status"]), dump(Json("pending")));
        QCOMPARE(dump(booking["total_amount"]), dump(Json("611.33")));
        QCOMPARE(dump(booking["tour"]["title"]), dump(Json("Valtellina Wine Roads")));
        // booking_date carries the preferred_date that was sent.
        QCOMPARE(dump(booking["booking_date"]), dump(request["preferred_date"]));

        // The data file holds it with the body exactly as sent (member order and number forms).
        const Json stored = storedBookings(file);
        QCOMPARE(qsizetype(stored.size()), before + 1);
        QCOMPARE(dump(stored.back()["request"]), dump(request));
        // The text check pins the number forms: 99.0 must not come back as 99, nor 611.325 as its
        // rounded answer.
        QVERIFY(dump(stored.back()["request"]).contains(R"("base_price":99.0,"total_amount":611.325)"));

        // And a new server on the same file lists it first.
        m_stub = std::make_unique<ApiStubServer>();
        QVERIFY(m_stub->listen());
        m_stub->setDataFile(file);
        const Json list = get(QStringLiteral("/bookings"), m_token).json()["data"]["bookings"];
        QCOMPARE(list[0]["id"].get<qint64>(), 8);
    }

    // Ids are whole numbers of any size and sign: a data file with bookings numbered past 32 bits,
    // 0 and -1 lists them, serves their paths, and numbers the next booking after the largest.
    void idsPast32BitsAndBelowOneAreIdsLikeAnyOther()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stub.json"));
        m_stub->setDataFile(path);
        QFile file(path);
        // The test expects setDataFile to have written the seed data into the new file.
        QVERIFY(file.open(QIODevice::ReadOnly));
        Json data = Json::parse(file.readAll().toStdString());
        file.close();
        // 2147483653 is 2³¹ + 5, past the 32-bit range; ids not in the table keep their value
        // through the default of value().
        const QHash<qint64, qint64> renumbered{{1, Q_INT64_C(2147483653)}, {2, 0}, {3, -1}};
        for (Json &booking : data["bookings"])
            booking["id"] = renumbered.value(booking["id"].get<qint64>(), booking["id"].get<qint64>());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dump(data));
        file.close();

        m_stub = std::make_unique<ApiStubServer>();
        QVERIFY(m_stub->listen());
        m_stub->setDataFile(path);
        // A token issued by the restarted server.
        m_token = m_stub->issueToken(demoEmail);
        const Json list = get(QStringLiteral("/bookings"), m_token).json()["data"]["bookings"];
        // The order is unchanged: booking 1's place now holds 2147483653, and 0 and -1 stand where
        // 2 and 3 stood.
        QCOMPARE(idsOf(list), (QList<qint64>{5, 6, Q_INT64_C(2147483653), 4, 0, -1}));
        QCOMPARE(get(QStringLiteral("/bookings/2147483653/private-content"), m_token).status, 200);
        QCOMPARE(get(QStringLiteral("/bookings/0/private-content"), m_token).status, 200);
        // The former booking 3 has no released content, so its 403, rather than a 404, shows that
        // id -1 was found.
        QCOMPARE(get(QStringLiteral("/bookings/-1/private-content"), m_token).status, 403);
        const Json made = book(bookingRequest()).json()["data"]["booking"];
        // The next id is the largest plus one, 2147483653 + 1.
        QCOMPARE(made["id"].get<qint64>(), Q_INT64_C(2147483654));
    }

    // Members replaced in a valid body: the field errors in the server's order, first rule only.
    void invalidBookingsAreRefused_data()
    {
        // Only top-level members are replaced (see the merge loop in the test), so each change
        // overwrites one field of the valid body.
        QTest::addColumn<QByteArray>("changes");  // a JSON object merged into the valid body
        QTest::addColumn<QByteArray>("errors");   // the expected "errors" object

        // Computed when the rows are built, one day before the test date.
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        QTest::newRow("unknown tour") << QByteArray(R"({"tour_id": 999})")
                                      << QByteArray(R"({"tour_id":["The selected tour id is invalid."]})");
        QTest::newRow("date in the past") << (R"({"preferred_date": ")" + yesterday.toLatin1() + R"("})")
                                          << QByteArray(R"({"preferred_date":["The preferred date must be a date after or equal to today."]})");
        // February 30 does not exist, so this is refused as a date rather than as a past date.
        QTest::newRow("not a date") << QByteArray(R"({"preferred_date": "2027-02-30"})")
                                    << QByteArray(R"({"preferred_date":["The preferred date is not a valid date."]})");
        QTest::newRow("blank name") << QByteArray(R"({"customer_name": "   "})")
                                    << QByteArray(R"({"customer_name":["The customer name field is required."]})");
        QTest::newRow("missing phone") << QByteArray(R"({"customer_phone": null})")
                                       << QByteArray(R"({"customer_phone":["The customer phone field is required."]})");
        QTest::newRow("email without @") << QByteArray(R"({"customer_email": "alex.example.test"})")
                                         << QByteArray(R"({"customer_email":["The customer email must be a valid email address."]})");
        QTest::newRow("unknown package") << QByteArray(R"({"package_type": "gold"})")
                                         << QByteArray(R"({"package_type":["The selected package type is invalid."]})");
        // Adults is 16 too, but only number_of_participants is reported.
        QTest::newRow("too many riders") << QByteArray(R"({"adults": 16, "number_of_participants": 16})")
                                         << QByteArray(R"({"number_of_participants":["The number of participants may not be greater than 15."]})");
        // A number sent as a string is refused, even one the server itself would answer with.
        QTest::newRow("amount as text") << QByteArray(R"({"total_amount": "611.33"})")
                                        << QByteArray(R"({"total_amount":["The total amount must be a number."]})");
        // The errors follow the server's field order, not the order of the changes:
        // special_requirements comes first here but is reported last.
        QTest::newRow("several, in order")
            << QByteArray(R"({"special_requirements": 5, "customer_name": "", "tour_id": "10", "preferred_date": null})")
            << QByteArray(R"({"tour_id":["The tour id must be an integer."],"preferred_date":["The preferred date field is required."],)"
                          R"("customer_name":["The customer name field is required."],)"
                          R"("special_requirements":["The special requirements must be a string."]})");
    }

    void invalidBookingsAreRefused()
    {
        QFETCH(QByteArray, changes);
        QFETCH(QByteArray, errors);
        Json body = bookingRequest();
        const Json update = Json::parse(changes.constData(), changes.constData() + changes.size());
        for (const auto &[key, value] : update.items())
            body[key] = value;
        const HttpResult reply = book(body);
        QCOMPARE(reply.status, 422);
        // The exact text is compared, so messages, field order and one message per field must all
        // match.
        QCOMPARE(dump(reply.json()["errors"]), errors);
        // Nothing was stored.
        QCOMPARE(idsOf(get(QStringLiteral("/bookings"), m_token).json()["data"]["bookings"]).size(), 6);
    }

    void aKeySeenBeforeAnswersTheFirstBookingAgain()
    {
        const HttpResult first = book(bookingRequest(), "key-1");
        QCOMPARE(first.status, 201);
        const HttpResult again = book(bookingRequest(), "key-1");
        QCOMPARE(again.status, 201);
        QCOMPARE(dump(again.json()["data"]), dump(first.json()["data"]));
        // The replay header appears only on the answer to a repeated key.
        QCOMPARE(again.header("Idempotent-Replayed"), QByteArray("true"));
        QCOMPARE(first.header("Idempotent-Replayed"), QByteArray());

        // A new key, or none, is a new booking; another customer's identical key is theirs alone.
        QCOMPARE(book(bookingRequest(), "key-2").json()["data"]["booking"]["id"].get<qint64>(), 9);
        QCOMPARE(book(bookingRequest()).json()["data"]["booking"]["id"].get<qint64>(), 10);
        QCOMPARE(book(bookingRequest()).json()["data"]["booking"]["id"].get<qint64>(), 11);
        QVERIFY(m_stub->markEmailVerified(pendingEmail));
        const QString other = m_stub->issueToken(pendingEmail);
        Json theirs = bookingRequest();
        theirs["customer_email"] = pendingEmail.toStdString();
        // The same key from another customer makes booking 12, not a replay of booking 8.
        QCOMPARE(book(theirs, "key-1", other).json()["data"]["booking"]["id"].get<qint64>(), 12);
        // The demo list grows by 8, 9, 10 and 11; booking 12 belongs to the other customer.
        QCOMPARE(idsOf(get(QStringLiteral("/bookings"), m_token).json()["data"]["bookings"]).size(), 6 + 4);
    }

    // Qt re-sends a POST whose connection dropped before the reply head: with the key, the
    // booking is made once and the re-sent request gets it.
    void aDroppedConnectionResentByQtMakesOneBooking()
    {
        // A fault on POST /bookings that closes the connection in the middle of the reply.
        m_stub->addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/bookings"), 1, FaultRule::CloseMidReply{}});
        const HttpResult reply = book(bookingRequest(), "key-resent");
        QCOMPARE(reply.error, QNetworkReply::NoError);
        QCOMPARE(reply.status, 201);
        QCOMPARE(reply.json()["data"]["booking"]["id"].get<qint64>(), 8);
        int posts = 0;
        // Every recorded POST carried the key, and there must be at least two of them, so the
        // re-send really reached the server.
        for (const RecordedRequest &request : m_stub->requests()) {
            if (request.method == "POST") {
                ++posts;
                QCOMPARE(request.header("Idempotency-Key"), QByteArray("key-resent"));
            }
        }
        QVERIFY2(posts >= 2, "the request was not sent again");
        QCOMPARE(idsOf(get(QStringLiteral("/bookings"), m_token).json()["data"]["bookings"]).first(), 8);
        // Seven bookings, with 8 newest, means the re-sent request made no second booking.
        QCOMPARE(idsOf(get(QStringLiteral("/bookings"), m_token).json()["data"]["bookings"]).size(), 7);
    }

    // ---- private content -----------------------------------------------------------------------

    void privateContentRules_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("released") << "1" << 200 << "";
        QTest::newRow("released, map as coordinates") << "2" << 200 << "";
        QTest::newRow("not released yet") << "6" << 403 << "Private content is not available for this booking yet.";
        QTest::newRow("another customer's") << "7" << 404 << "Booking not found.";
        QTest::newRow("unknown") << "999" << 404 << "Booking not found.";
        // An id that is not a number gets the same 404 as an unknown one.
        QTest::newRow("not a number") << "abc" << 404 << "Booking not found.";
    }

    void privateContentRules()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QString, message);
        const HttpResult reply = get(QStringLiteral("/bookings/%1/private-content").arg(id), m_token);
        QCOMPARE(reply.status, status);
        // For refusals only the message is checked.
        if (status != 200) {
            QCOMPARE(QString::fromStdString(reply.json()["message"].get<std::string>()), message);
            return;
        }
        const Json data = reply.json()["data"];
        // The expected number pads the id to six digits with a fixed prefix, which only holds for
        // single-digit ids such as the 200 rows here (1 and 2).
        QCOMPARE(QString::fromStdString(data["booking_number"].get<std::string>()), QStringLiteral("QF-2026-00000") + id);
        QVERIFY(data["tour"]["id"].is_number_integer());
        const Json &content = data["private_content"];
        // The map is a string in both released cases, a URL for booking 1 and a coordinate pair
        // for booking 2.
        QVERIFY(content["description"].is_string() && content["map"].is_string());
        QVERIFY(!content["links"].empty() && !content["files"].empty());
    }

    void releasedContentCarriesHtmlLinksAndRealFiles()
    {
        const Json content = get(QStringLiteral("/bookings/1/private-content"), m_token).json()["data"]["private_content"];
        const QString base = m_stub->baseUrl().toString();
        const QString description = QString::fromStdString(content["description"].get<std::string>());
        QVERIFY(description.contains(QStringLiteral("<a href=\"https://")));
        QVERIFY(description.contains(QStringLiteral("<img src=\"") + base + QStringLiteral("/media/tours/19-1.png\"")));
        QVERIFY(content["map"].get<std::string>().rfind("https://", 0) == 0);

        QStringList types;
        for (const Json &file : content["files"]) {
            types << QString::fromStdString(file["type"].get<std::string>());
            const QString url = QString::fromStdString(file["url"].get<std::string>());
            QVERIFY2(url.startsWith(base + QStringLiteral("/media/private/")), qPrintable(url));
            // Downloads need no token (the system's handler opens them) and match the size given.
            const HttpResult download = send("GET", QUrl(url), {}, {});
            QCOMPARE(download.status, 200);
            // The body's byte count must equal the size the content gives.
            QCOMPARE(qint64(download.body.size()), file["size"].get<qint64>());
            if (file["type"] == "pdf") {
                QCOMPARE(download.header("Content-Type"), QByteArray("application/pdf"));
                // trimmed lets a trailing newline follow %%EOF.
                QVERIFY(download.body.startsWith("%PDF-1.4") && download.body.trimmed().endsWith("%%EOF"));
            } else {
                QCOMPARE(download.header("Content-Type"), QByteArray("application/gpx+xml"));
                QXmlStreamReader xml(download.body);
                int points = 0;
                // Counts trkpt start elements over the whole document; the reader must finish
                // without error and find more than 10 points.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == QLatin1String("trkpt"))
                        ++points;
                }
                QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
                QVERIFY(points > 10);
            }
        }
        // The files come in this order, pdf first.
        QCOMPARE(types, (QStringList{"pdf", "gpx"}));

        // The other released booking: a coordinate pair for the map, and a picture whose size is unknown.
        const Json second = get(QStringLiteral("/bookings/2/private-content"), m_token).json()["data"]["private_content"];
        QCOMPARE(dump(second["map"]), dump(Json("46.3436, 10.4856")));
        QVERIFY(second["files"][0]["size"].is_number_integer());
        // The second file has no size member at all, rather than a null one.
        QVERIFY(!second["files"][1].contains("size"));
        // A private file name that does not exist is answered 404, also without a token.
        QCOMPARE(send("GET", apiUrl(QStringLiteral("/media/private/other.pdf")), {}, {}).status, 404);
    }
};

// Runs without a GUI application; the network requests and the waits need only an event loop.
QTEST_GUILESS_MAIN(TstApiStubBookings)
#include "tst_api_stub_bookings.moc"
