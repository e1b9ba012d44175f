// The bookings repository over real loopback HTTP against the stand-in API: the list in each of
// its three shapes, replies of the wrong shape or type, the request body sent byte for byte with
// an Idempotency-Key, at most one booking per attempt whatever the connection does (a request that
// may have reached the server is sent again with the same key, a bounded number of times), the private
// content path and its refusals, and every failure ending in the customer's text.
#include "api_stub_server.h"
#include "core/format/money.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "features/bookings/data/repositories/booking_repository_impl.h"
#include "support/http_fixture.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// The demo customer's address; every request in a test carries this customer's token, issued in
// init through signIn.
const QString kDemoEmail = QStringLiteral("demo@quillfen.test");
// The generic message that every unreadable or wrongly typed reply is expected to end in, both for
// the list and for a new booking.
const QString kUnexpected = QStringLiteral("An unexpected error occurred.");

// The body the booking form sends for tour 10 (price 99, no tiers), 5 people, premium.
ordered_json bookingRequest()
{
    // An ordered_json object keeps its keys in insertion order, so dump() yields these fields in
    // exactly this order, and the byte-for-byte body check relies on that.
    ordered_json body = ordered_json::object();
    body["tour_id"] = 10;
    // Fourteen days ahead keeps the date valid whenever the suite runs; creationFailures moves it
    // to yesterday to draw a validation error.
    body["preferred_date"] = QDate::currentDate().addDays(14).toString(Qt::ISODate).toStdString();
    body["adults"] = 5;
    body["children"] = 0;
    body["number_of_participants"] = 5;
    body["customer_name"] = "Alex Rider";
    body["customer_email"] = "demo@quillfen.test";
    body["customer_phone"] = "+44 20 7946 0958";
    body["package_type"] = "premium";
    body["base_price"] = 99.0;
    // The figures agree: 611.325 plus the discount of 32.175 is 643.5, and 5% of 643.5 is 32.175.
    // The server is expected to answer 611.33.
    body["total_amount"] = 611.325;
    body["discount_percentage"] = 5.0;
    // The trailing ...01 is kept on purpose; the test checks that it reaches the server unrounded.
    body["discount_amount"] = 32.17500000000001;
    // Sent as JSON null, not omitted; the body check expects "special_requirements":null at the
    // end.
    body["special_requirements"] = nullptr;
    return body;
}

// Reduces bookings to their ids in list order, so a whole list can be compared against one
// expected sequence.
QList<int> idsOf(const QList<BookingEntity> &bookings)
{
    QList<int> ids;
    for (const BookingEntity &booking : bookings)
        ids << booking.id;
    return ids;
}

} // namespace

class TestBookingsRemote : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HttpFixture> m_fixture;
    std::shared_ptr<DioClient> m_client;
    // Built on an ApiClient over m_client, so timeouts set on m_client govern the repository's
    // requests.
    std::shared_ptr<BookingRepositoryImpl> m_repository;

    ApiStubServer &stub() { return m_fixture->stub(); }

    // Waits for the repository's asynchronous call through awaitHttp and takes the result out of
    // it; the other two helpers below do the same.
    BookingsResult getBookings() { return *awaitHttp(m_repository->getBookings()).value; }
    // An empty key lets the repository make its own; sendsTheBodyAsItIsWithAKeyAndReadsTheBooking
    // shows that such a key is fresh on each call.
    BookingResult createBooking(ordered_json request, QString key = {})
    {
        return *awaitHttp(m_repository->createBooking(std::move(request), std::move(key))).value;
    }
    PrivateContentResult getPrivateContent(qint64 id) { return *awaitHttp(m_repository->getPrivateContent(id)).value; }

    void signIn() { m_fixture->store(QStringLiteral("auth_token"), stub().issueToken(kDemoEmail)); }

    // The demo customer's bookings as the stand-in holds them.
    int storedBookingCount()
    {
        const BookingsResult result = getBookings();
        // -1 on failure keeps a failed read from ever equalling an expected count.
        return result.isRight() ? int(result.rightValue().bookings.size()) : -1;
    }

    QList<RecordedRequest> posts()
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : stub().requests())
            if (request.method == "POST" && request.path == QLatin1String("/bookings"))
                found << request;
        return found;
    }

    // A Right becomes the text "<success>", so rows that expect success can be written in the same
    // message column as failures.
    static QString messageOf(const auto &result) { return result.isLeft() ? result.leftValue().message : QStringLiteral("<success>"); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HttpFixture>();
        m_client = m_fixture->makeClient();
        // The repository is built once; tests that need another one, such as the offline case,
        // make a local one instead.
        m_repository = std::make_shared<BookingRepositoryImpl>(std::make_shared<ApiClient>(m_client));
    }

    void init()
    {
        stub().reset();
        m_fixture->clearSession();
        signIn();
        // Undoes the shorter timeouts set by the timeout and attempt-time tests.
        m_client->setTimeouts(DioClient::kDefaultTimeout, DioClient::kDefaultTimeout, DioClient::kDefaultTimeout);
        // An empty policy restores the defaults; the resend tests set their own bound and attempt
        // time.
        m_repository->setResendPolicy({});
    }

    void cleanupTestCase()
    {
        // Released in the reverse order of creation: the repository before the client it uses, and
        // both before the fixture.
        m_repository.reset();
        m_client.reset();
        m_fixture.reset();
    }

    // ---- the list ------------------------------------------------------------------------------

    // A plain list is every booking; a page is all of them only when its total says so, and its
    // total counts them all.
    void aPageSaysWhetherItHoldsEveryBooking_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("complete");
        // A plain list is complete whatever the per-page value; all six are held.
        QTest::newRow("a list") << int(ApiStubServer::BookingListShape::Bookings) << 2 << 6 << true;
        // A per-page value of 0 is expected to give all six in one page, so it is complete.
        QTest::newRow("one page of all") << int(ApiStubServer::BookingListShape::Paged) << 0 << 6 << true;
        // 2 per page over 6 bookings makes three pages; only the first 2 are held, yet total still
        // reports 6.
        QTest::newRow("first page of three") << int(ApiStubServer::BookingListShape::Paged) << 2 << 2 << false;
        QTest::newRow("data, first page of two") << int(ApiStubServer::BookingListShape::Data) << 4 << 4 << false;
        // A page exactly as large as the total holds everything, so it counts as complete.
        QTest::newRow("data, a page as large as all") << int(ApiStubServer::BookingListShape::Data) << 6 << 6 << true;
    }

    void aPageSaysWhetherItHoldsEveryBooking()
    {
        QFETCH(int, shape);
        QFETCH(int, perPage);
        QFETCH(int, held);
        QFETCH(bool, complete);
        stub().setBookingListShape(ApiStubServer::BookingListShape(shape), perPage);
        const BookingsResult result = getBookings();
        QVERIFY2(result.isRight(), qPrintable(messageOf(result)));
        QCOMPARE(idsOf(result.rightValue().bookings), (QList<int>{5, 6, 1, 4, 2, 3}).first(held));
        QCOMPARE(result.rightValue().complete, complete);
        // The total reports all six even when the page holds fewer.
        QCOMPARE(result.rightValue().total, std::optional<qint64>(6));
    }

    void readsTheListInEachShape_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("data.bookings a list") << int(ApiStubServer::BookingListShape::Bookings);
        QTest::newRow("data.bookings a page") << int(ApiStubServer::BookingListShape::Paged);
        QTest::newRow("data a page") << int(ApiStubServer::BookingListShape::Data);
    }

    void readsTheListInEachShape()
    {
        QFETCH(int, shape);
        stub().setBookingListShape(ApiStubServer::BookingListShape(shape));
        const BookingsResult result = getBookings();
        QVERIFY2(result.isRight(), qPrintable(messageOf(result)));
        const QList<BookingEntity> &bookings = result.rightValue().bookings;
        QCOMPARE(idsOf(bookings), (QList<int>{5, 6, 1, 4, 2, 3}));
        QVERIFY(result.rightValue().complete);
        QCOMPARE(result.rightValue().total, std::optional<qint64>(6));

        QCOMPARE(stub().requests().size(), 1);
        QCOMPARE(stub().requests()[0].path, QStringLiteral("/bookings"));
        // The list is fetched with no query string in every shape, so no page or filter parameters
        // are sent.
        QCOMPARE(stub().requests()[0].rawQuery, QString());

        // Index 2 in the order 5, 6, 1, 4, 2, 3 is booking 1, the confirmed one with private
        // access.
        const BookingEntity &confirmed = bookings[2];
        QCOMPARE(confirmed.bookingReference, QStringLiteral("QF-2026-000001"));
        QCOMPARE(confirmed.tourId, 19);
        QCOMPARE(confirmed.tourTitle, QStringLiteral("Dolomites Crossing"));
        QCOMPARE(confirmed.tourImage, std::optional<QString>(stub().baseUrl().toString() + QStringLiteral("/media/tours/19.png")));
        // A booking date is a date alone, with no time of day.
        QVERIFY(confirmed.bookingDate.isDay());
        QCOMPARE(confirmed.bookingDate.date(), QDate(2027, 6, 14));
        QCOMPARE(confirmed.numberOfPeople, 2);
        QCOMPARE(confirmed.totalAmount, 4394.0);
        QCOMPARE(confirmed.depositAmount, std::optional<double>(1318.2));
        QCOMPARE(confirmed.status, QStringLiteral("confirmed"));
        QCOMPARE(confirmed.packageType, std::optional<QString>(QStringLiteral("premium")));
        QCOMPARE(confirmed.basePrice, std::optional<double>(1690.0));
        QCOMPARE(confirmed.discountAmount, std::optional<double>(0.0));
        QCOMPARE(confirmed.customerEmail, std::optional<QString>(kDemoEmail));
        // The creation time compares as a UTC moment.
        QCOMPARE(confirmed.createdAt.dateTime(), QDateTime(QDate(2026, 10, 2), QTime(9, 15), Qt::UTC));
        QVERIFY(confirmed.hasPrivateAccess);

        // Index 5 is booking 3, whose optional fields are expected to read as absent rather than
        // as zero or empty.
        const BookingEntity &older = bookings[5];
        QCOMPARE(older.tourImage, std::nullopt);
        QCOMPARE(older.packageType, std::nullopt);
        QCOMPARE(older.basePrice, std::nullopt);
        QCOMPARE(older.discountAmount, std::nullopt);
        // Index 0 is booking 5, the one with special requests.
        QCOMPARE(bookings[0].specialRequests,
                 std::optional<QString>(QStringLiteral("One vegetarian rider; two riders need size S bikes.")));
    }

    // List replies of other shapes or types: the message the customer sees.
    void listRepliesThatCannotBeUsed_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        // A reply of the wrong shape gives this text; a right shape whose contents cannot be read
        // gives kUnexpected instead.
        const QString invalid = QStringLiteral("Invalid response format");
        QTest::newRow("data missing") << QByteArray(R"({"success": true})") << invalid;
        QTest::newRow("data null") << QByteArray(R"({"data": null})") << invalid;
        QTest::newRow("bookings a number") << QByteArray(R"({"data": {"bookings": 3}})") << invalid;
        QTest::newRow("bookings a page without a list") << QByteArray(R"({"data": {"bookings": {"data": {}}}})") << invalid;
        QTest::newRow("data without a list") << QByteArray(R"({"data": {"total": 0}})") << invalid;
        QTest::newRow("data a list") << QByteArray(R"({"data": [{"id": 1}]})") << invalid;
        QTest::newRow("data a text") << QByteArray(R"({"data": "none"})") << invalid;
        // An empty list is a valid reply, not an error.
        QTest::newRow("an empty list") << QByteArray(R"({"data": {"bookings": []}})") << "<success>";
        // A null bookings field falls back to a list under data.
        QTest::newRow("bookings null, data a list") << QByteArray(R"({"data": {"bookings": null, "data": [{"id": 4}]}})") << "<success>";
        // One bad element fails the whole list rather than being skipped.
        QTest::newRow("one booking without id") << QByteArray(R"({"data": {"bookings": [{"id": 1}, {"booking_number": "B"}]}})") << kUnexpected;
        QTest::newRow("one element not an object") << QByteArray(R"({"data": {"bookings": [{"id": 1}, 2]}})") << kUnexpected;
        QTest::newRow("one amount not numeric") << QByteArray(R"({"data": {"data": [{"id": 1, "total_amount": "n/a"}]}})") << kUnexpected;
        QTest::newRow("body a list") << QByteArray(R"([{"id": 1}])") << kUnexpected;
        QTest::newRow("body not JSON") << QByteArray("<html>maintenance</html>") << kUnexpected;
    }

    void listRepliesThatCannotBeUsed()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // The fault applies once to GET /bookings and answers 200 with the row's body in place of
        // the real list.
        stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/bookings"), 1, FaultRule::Status{200, body}});
        QCOMPARE(messageOf(getBookings()), message);
    }

    void listFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << "500" << "Our servers are having trouble. Please try again later.";
        QTest::newRow("malformed JSON") << "malformed" << kUnexpected;
        QTest::newRow("wrong types") << "wrong types" << kUnexpected;
        QTest::newRow("signed out") << "401" << "Your session has expired. Please sign in again.";
        QTest::newRow("server gone") << "offline" << "Could not connect to the server. Please check your internet connection.";
        QTest::newRow("no reply in time") << "timeout" << "Connection timed out. Please check your internet and try again.";
    }

    void listFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // A local copy, so the offline case can swap in a repository without touching the member
        // used by other tests.
        std::shared_ptr<BookingRepositoryImpl> repository = m_repository;
        if (kind == QLatin1String("500"))
            stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/bookings"), 1, FaultRule::Status{500}});
        else if (kind == QLatin1String("malformed"))
            stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/bookings"), 1, FaultRule::MalformedJson{}});
        else if (kind == QLatin1String("wrong types"))
            stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/bookings"), 1, FaultRule::WrongTypes{}});
        else if (kind == QLatin1String("401"))
            stub().setTokenLifetime(0s);
        else if (kind == QLatin1String("timeout")) {
            stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/bookings"), 1, FaultRule::NeverReply{}});
            // Shortens the client's waits so the silent reply times out within the test rather
            // than after the default.
            m_client->setTimeouts(2000ms, 2000ms, 300ms);
        } else if (kind == QLatin1String("offline")) {
            // No connectivity check first: the request itself fails, towards a port nothing listens on.
            QUrl gone;
            {
                // The server listens only for this scope; its port stays in gone after it closes,
                // so nothing answers there.
                ApiStubServer closed;
                QVERIFY(closed.listen());
                gone = closed.baseUrl();
            }
            // A separate client pointed at the closed port, so m_client and its base URL stay as
            // they are for later tests.
            auto client = m_fixture->makeClient();
            QVERIFY(client->setBaseUrl(gone));
            repository = std::make_shared<BookingRepositoryImpl>(std::make_shared<ApiClient>(client));
        }
        // Let a closed server's socket go before the request.
        QCoreApplication::processEvents();
        // Uses repository, which is the member unless the offline case replaced it.
        const BookingsResult result = *awaitHttp(repository->getBookings()).value;
        QCOMPARE(messageOf(result), message);
        // A 401 is expected to clear the stored token as well as give the session message.
        if (kind == QLatin1String("401"))
            QCOMPARE(m_fixture->stored(QStringLiteral("auth_token")), std::nullopt);
    }

    // ---- a new booking -------------------------------------------------------------------------

    void sendsTheBodyAsItIsWithAKeyAndReadsTheBooking()
    {
        // Kept as it is, so what was sent can be compared with request.dump().
        const ordered_json request = bookingRequest();
        const BookingResult result = createBooking(request);
        QVERIFY2(result.isRight(), qPrintable(messageOf(result)));
        const BookingEntity &booking = result.rightValue();
        QCOMPARE(booking.id, 8);
        // The reference follows the year the booking is made.
        QCOMPARE(booking.bookingReference, QStringLiteral("QF-%1-000008").arg(QDate::currentDate().year()));
        QCOMPARE(booking.status, QStringLiteral("pending"));
        QCOMPARE(booking.totalAmount, 611.33); // the server keeps two decimals
        QCOMPARE(booking.numberOfPeople, 5);
        QCOMPARE(booking.bookingDate.date(), QDate::currentDate().addDays(14));

        const QList<RecordedRequest> sent = posts();
        QCOMPARE(sent.size(), 1);
        // The body on the wire equals the request's own dump, so the repository neither reorders,
        // reformats nor adds fields.
        QCOMPARE(sent[0].body, QByteArray::fromStdString(request.dump()));
        QVERIFY(sent[0].body.contains(R"("base_price":99.0,"total_amount":611.325,"discount_percentage":5.0,)"
                                      R"("discount_amount":32.17500000000001,"special_requirements":null})"));
        // The key the repository made, as no key was passed.
        const QByteArray key = sent[0].header("Idempotency-Key");
        // Lower-case hex in 8-4-4-4-12 groups, the UUID text form.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                     .match(QString::fromLatin1(key)).hasMatch(), key.constData());

        // The same attempt again, under its key: the booking made for it, not a second one.
        const BookingResult again = createBooking(request, QString::fromLatin1(key));
        QVERIFY2(again.isRight(), qPrintable(messageOf(again)));
        QCOMPARE(again.rightValue().id, 8);
        QCOMPARE(posts().size(), 2);
        QCOMPARE(posts()[1].header("Idempotency-Key"), key);
        // Six earlier bookings plus one: the repeated attempt made nothing new.
        QCOMPARE(storedBookingCount(), 7);

        // A creation without a key is an attempt of its own: a second booking.
        QVERIFY(createBooking(request).isRight());
        QCOMPARE(posts().size(), 3);
        QVERIFY(posts()[2].header("Idempotency-Key") != key);
        // A fresh key created a second booking: 6 + 2.
        QCOMPARE(storedBookingCount(), 8);
    }

    // A connection that drops after the request went out: the request is sent again with the same
    // key (by Qt on a kept-alive connection, else by the repository, up to its bound), and the
    // server holds one booking at most.
    void aDroppedConnectionMakesAtMostOneBooking_data()
    {
        // -1 makes the fault apply to every request, as the row name says.
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("dropped once, the re-sent request is answered") << 1 << true;
        QTest::newRow("dropped every time") << -1 << false;
    }

    void aDroppedConnectionMakesAtMostOneBooking()
    {
        QFETCH(int, times);
        QFETCH(bool, succeeds);
        // A non-default policy of {4, 50ms}, so the repository may send again itself.
        m_repository->setResendPolicy({4, 50ms});
        // Each matching POST is accepted and then cut partway through the reply.
        stub().addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/bookings"), times, FaultRule::CloseMidReply{}});
        const BookingResult result = createBooking(bookingRequest(), QStringLiteral("attempt-dropped"));
        stub().clearFaults();
        QCOMPARE(result.isRight(), succeeds);
        if (succeeds)
            QCOMPARE(result.rightValue().id, 8);
        else // a transport failure, in the words of whichever way the connection ended
            QVERIFY2(messageOf(result).startsWith(QLatin1String("No internet connection"))
                         || messageOf(result).startsWith(QLatin1String("An unexpected error occurred. Please try again")),
                     qPrintable(messageOf(result)));

        const QList<RecordedRequest> sent = posts();
        // Qt re-sends on its own too (how often depends on when the reset is seen), so the count
        // only shows that the request went again; aReplyThatDoesNotComeIsAskedForAgain shows the
        // repository's own resend.
        QVERIFY2(sent.size() >= 2, qPrintable(QStringLiteral("%1 sent").arg(sent.size())));
        for (const RecordedRequest &request : sent)
            QCOMPARE(request.header("Idempotency-Key"), QByteArray("attempt-dropped"));
        // Even when every reply was cut, the server holds exactly one new booking, because every
        // send carried the same key.
        QCOMPARE(storedBookingCount(), 7);

        // The same attempt once the connection holds: the booking made for it.
        const BookingResult later = createBooking(bookingRequest(), QStringLiteral("attempt-dropped"));
        QVERIFY2(later.isRight(), qPrintable(messageOf(later)));
        QCOMPARE(later.rightValue().id, 8);
        QCOMPARE(storedBookingCount(), 7);
    }

    // A reply that does not come in time ends the attempt: its wait was the attempt's time, so
    // nothing is sent again (the same attempt may still be confirmed again, under its key).
    void aReplyThatDoesNotComeEndsTheAttempt()
    {
        // Only the last of the client's three timeouts is shortened, and that is enough to end the
        // silent wait at about 1.5 s.
        m_client->setTimeouts(DioClient::kDefaultTimeout, DioClient::kDefaultTimeout, 1500ms);
        stub().addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/bookings"), 1, FaultRule::NeverReply{}});
        const BookingResult result = createBooking(bookingRequest(), QStringLiteral("attempt-late"));
        QCOMPARE(messageOf(result), QStringLiteral("Connection timed out. Please check your internet and try again."));
        // The one send was not repeated after the timeout.
        QCOMPARE(posts().size(), 1);
        // The silent reply made no booking: still six.
        QCOMPARE(storedBookingCount(), 6);

        // A second call under the same key is a new request; it is answered normally now that the
        // fault is used up.
        const BookingResult again = createBooking(bookingRequest(), QStringLiteral("attempt-late"));
        QVERIFY2(again.isRight(), qPrintable(messageOf(again)));
        QCOMPARE(posts().size(), 2);
        QCOMPARE(posts()[1].header("Idempotency-Key"), QByteArray("attempt-late"));
        QCOMPARE(storedBookingCount(), 7);
    }

    // The attempt's time bounds everything it does: a server that never answers ends it at that
    // time, though each wait of the client alone would allow 30 s; and after a cut connection the
    // request goes again only with the time the attempt has left. (The bound asserted is loose:
    // what it tells apart is the attempt's 1.5 s from the client's 30 s waits.)
    void theAttemptEndsWithinItsTime_data()
    {
        QTest::addColumn<int>("cutFirst"); // requests whose connection is cut before the silence
        QTest::addColumn<int>("minimumSends");
        QTest::newRow("never answered") << 0 << 1;
        // Three cuts outlast Qt's own two re-sends, so that the repository sends again itself.
        QTest::newRow("cut, then never answered") << 3 << 4;
    }

    void theAttemptEndsWithinItsTime()
    {
        QFETCH(int, cutFirst);
        QFETCH(int, minimumSends);
        // A policy of {10, 50ms, 1500ms}; the 1500 ms is the attempt time the elapsed-time check
        // measures against.
        m_repository->setResendPolicy({10, 50ms, 1500ms});
        if (cutFirst)
            stub().addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/bookings"), cutFirst, FaultRule::CloseMidReply{}});
        // -1: every later POST is left unanswered.
        stub().addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/bookings"), -1, FaultRule::NeverReply{}});
        QElapsedTimer clock;
        clock.start();
        const BookingResult result = createBooking(bookingRequest(), QStringLiteral("attempt-silent"));
        const qint64 took = clock.elapsed();
        QVERIFY2(result.isLeft(), "no booking can come from a silent server");
        // 1400 leaves 100 ms of slack under the 1.5 s attempt; 15000 is well short of one 30 s
        // client wait.
        QVERIFY2(took >= 1400 && took < 15000, qPrintable(QStringLiteral("the attempt took %1 ms").arg(took)));
        const QList<RecordedRequest> sent = posts();
        // With three cuts, at least four sends show that the request went again after the cuts.
        QVERIFY2(sent.size() >= minimumSends, qPrintable(QStringLiteral("%1 sent").arg(sent.size())));
        for (const RecordedRequest &request : sent)
            QCOMPARE(request.header("Idempotency-Key"), QByteArray("attempt-silent"));
        stub().clearFaults();
        // A cut reply still leaves a booking on the server, and a silent one leaves none, so the
        // count is 7 with cuts and 6 without.
        QCOMPARE(storedBookingCount(), 6 + (cutFirst ? 1 : 0));
    }

    // The attempt's default time is the client's time-out.
    void theAttemptTakesTheClientsTimeOut()
    {
        // A default-built policy takes the client's default timeout as its attempt time.
        QCOMPARE(BookingRepositoryImpl::ResendPolicy{}.attemptTime, DioClient::kDefaultTimeout);
    }

    void creationFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("validation: the first field error") << "422" << "The preferred date must be a date after or equal to today.";
        QTest::newRow("server error") << "500" << "Our servers are having trouble. Please try again later.";
        QTest::newRow("malformed JSON") << "malformed" << kUnexpected;
        QTest::newRow("wrong types") << "wrong types" << kUnexpected;
        QTest::newRow("no data") << "no data" << kUnexpected;
        QTest::newRow("data not an object") << "data list" << kUnexpected;
        QTest::newRow("signed out") << "401" << "Your session has expired. Please sign in again.";
    }

    void creationFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ordered_json request = bookingRequest();
        const auto fault = [this](FaultRule::Action action) {
            stub().addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/bookings"), 1, std::move(action)});
        };
        if (kind == QLatin1String("422")) {
            request["preferred_date"] = QDate::currentDate().addDays(-1).toString(Qt::ISODate).toStdString();
            // An empty name is a second error; only the first field error in the reply is expected
            // to reach the customer.
            request["customer_name"] = ""; // later in the body: not the first error
        } else if (kind == QLatin1String("500"))
            fault(FaultRule::Status{500});
        else if (kind == QLatin1String("malformed"))
            fault(FaultRule::MalformedJson{});
        else if (kind == QLatin1String("wrong types"))
            fault(FaultRule::WrongTypes{});
        else if (kind == QLatin1String("no data"))
            fault(FaultRule::Status{201, QByteArray(R"({"success": true, "message": "Booking created successfully."})")});
        else if (kind == QLatin1String("data list"))
            fault(FaultRule::Status{201, QByteArray(R"({"success": true, "data": [{"id": 1}]})")});
        else if (kind == QLatin1String("401"))
            m_fixture->store(QStringLiteral("auth_token"), QStringLiteral("revoked-token"));
        // The message is checked, and then the POST count proves that no resend followed.
        QCOMPARE(messageOf(createBooking(request)), message);
        // An answer, even a refusal or an unreadable one, is final: nothing is sent again.
        QCOMPARE(posts().size(), 1);
    }

    void aBareBookingInTheReplyIsReadToo()
    {
        // The booking sits directly under data, and booking_number is expected to be read as the
        // reference.
        stub().addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/bookings"), 1,
                                  FaultRule::Status{201, QByteArray(R"({"data": {"id": 31, "booking_number": "B-31"}})")}});
        const BookingResult result = createBooking(bookingRequest());
        QVERIFY(result.isRight());
        QCOMPARE(result.rightValue().bookingReference, QStringLiteral("B-31"));
    }

    // ---- private content -----------------------------------------------------------------------

    void readsPrivateContent()
    {
        const PrivateContentResult result = getPrivateContent(1);
        QVERIFY2(result.isRight(), qPrintable(messageOf(result)));
        // The path takes the booking's id.
        QCOMPARE(stub().requests().last().path, QStringLiteral("/bookings/1/private-content"));
        const PrivateTourContentModel &content = result.rightValue();
        // Booking 1's reference, the same as in the list.
        QCOMPARE(content.bookingNumber, QStringLiteral("QF-2026-000001"));
        QCOMPARE(content.tour.id, 19);
        QCOMPARE(content.tour.title, QStringLiteral("Dolomites Crossing"));
        const PrivateContentModel &c = content.privateContent;
        QVERIFY(c.hasContent());
        // description is optional; hasContent above is asserted first, and the text is expected to
        // keep its HTML.
        QVERIFY(c.description->contains(QStringLiteral("<img src=")));
        QCOMPARE(c.links.size(), 3);
        QCOMPARE(c.links[2].url, QStringLiteral("tel:+390471000000"));
        QCOMPARE(c.files.size(), 2);
        QCOMPARE(c.files[0].typeLabel(), QStringLiteral("PDF Document"));
        QCOMPARE(c.files[1].typeLabel(), QStringLiteral("GPS Track"));
        QVERIFY(c.files[0].size.has_value() && c.files[1].size.has_value());
        // Worked through the same rounding helper: size / 1024 to one decimal, then " KB"; for
        // example 2048 bytes gives "2.0 KB".
        QCOMPARE(c.files[1].sizeFormatted(), money::toFixed(double(*c.files[1].size) / 1024.0, 1) + QStringLiteral(" KB"));

        const PrivateContentResult second = getPrivateContent(2);
        QVERIFY(second.isRight());
        // Booking 2 carries its map as a coordinate text.
        QCOMPARE(second.rightValue().privateContent.map, std::optional<QString>(QStringLiteral("46.3436, 10.4856")));
        // A file with no size reads as "Unknown size".
        QCOMPARE(second.rightValue().privateContent.files[1].sizeFormatted(), QStringLiteral("Unknown size"));
    }

    void privateContentRefusals_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("message");
        // Booking 6 belongs to the demo customer, but its content is expected to give the
        // permission message.
        QTest::newRow("not released yet") << 6 << "You do not have permission to perform this action.";
        // Another customer's booking gets the same message as an id that does not exist.
        QTest::newRow("another customer's") << 7 << "The requested resource was not found.";
        QTest::newRow("unknown") << 4242 << "The requested resource was not found.";
    }

    void privateContentRefusals()
    {
        QFETCH(int, id);
        QFETCH(QString, message);
        QCOMPARE(messageOf(getPrivateContent(id)), message);
        QCOMPARE(stub().requests().last().path, QStringLiteral("/bookings/%1/private-content").arg(id));
    }

    void privateContentOfTheWrongType()
    {
        // The wildcard path matches /bookings/1/private-content for one request.
        stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/bookings/*"), 1, FaultRule::WrongTypes{}});
        QCOMPARE(messageOf(getPrivateContent(1)), kUnexpected);
        stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/bookings/*"), 1,
                                  FaultRule::Status{200, QByteArray(R"({"success": true})")}});
        QCOMPARE(messageOf(getPrivateContent(1)), kUnexpected);
    }
};

// Runs the tests under an application object without a GUI, so the suite needs no display.
QTEST_GUILESS_MAIN(TestBookingsRemote)
#include "tst_bookings_remote.moc"
