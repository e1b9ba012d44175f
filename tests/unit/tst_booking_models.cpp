// Bookings and private tour content read from the API's JSON: the "booking" wrapper, the member
// fallbacks and their precedence, ISO 8601 dates that never fail the read, amounts as numbers or
// numeric text, every wrong type failing the whole read into the standard unexpected-error text,
// the booking's 7-member writer, and the private content's derived texts.
#include "core/format/iso_date_time.h"
#include "core/network/api_error_handler.h"
#include "features/bookings/data/models/booking_model.h"
#include "features/bookings/data/models/private_content_model.h"
#include "features/bookings/data/repositories/booking_repository_impl.h"

#include <QTest>

#include <functional>

#include <time.h>

using nlohmann::ordered_json;

namespace {

// The message every failed read is expected to produce once its exception goes through
// ApiErrorHandler::toFailure.
const QString kUnexpected = QStringLiteral("An unexpected error occurred.");

ordered_json parse(const QString &text)
{
    // nlohmann's parse throws on text that is not JSON, so a slip in a table row fails loudly
    // instead of reading as empty.
    return ordered_json::parse(text.toStdString());
}

QString failureText(const std::function<void()> &read)
{
    // Any exception from the read is turned into a Failure, and that Failure's message is
    // returned. A read that throws nothing returns a marker that never equals kUnexpected, so a
    // read that wrongly succeeds fails the comparison.
    try {
        read();
    } catch (...) {
        return ApiErrorHandler::toFailure(std::current_exception()).message;
    }
    return QStringLiteral("<no failure>");
}

// A date read in place of one that could not be: the current local time, give or take a minute.
bool isAboutNow(const IsoDateTime &value)
{
    // A fallback date is a local-time instant, not a day, within a minute of the clock, which
    // allows for the time between the read and this check.
    return !value.isDay() && value.dateTime().timeSpec() == Qt::LocalTime
        && qAbs(value.dateTime().secsTo(QDateTime::currentDateTime())) < 60;
}

IsoDateTime instant(const QDate &date, const QTime &time, Qt::TimeSpec spec = Qt::LocalTime)
{
    return IsoDateTime::instant(QDateTime(date, time, spec));
}

QString optionalText(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("<none>");
}

QString optionalNumber(const std::optional<double> &value)
{
    // Seventeen significant digits print any double so that the text reads back to the same value,
    // so 16.666666666666664 and the smallest double show in full.
    return value ? QString::number(*value, 'g', 17) : QStringLiteral("<none>");
}

// One field of a booking as text, so that a table can name what it expects.
QString fieldText(const BookingModel &b, const QString &field)
{
    // Each field name gives one member as text. An unknown name gives a marker that matches no
    // expected value, so a misspelled field in a table fails its row.
    if (field == QLatin1String("id")) return QString::number(b.id);
    if (field == QLatin1String("reference")) return b.bookingReference;
    if (field == QLatin1String("tourId")) return QString::number(b.tourId);
    if (field == QLatin1String("tourTitle")) return b.tourTitle;
    if (field == QLatin1String("tourImage")) return optionalText(b.tourImage);
    if (field == QLatin1String("people")) return QString::number(b.numberOfPeople);
    if (field == QLatin1String("total")) return QString::number(b.totalAmount, 'g', 17);
    if (field == QLatin1String("deposit")) return optionalNumber(b.depositAmount);
    if (field == QLatin1String("status")) return b.status;
    if (field == QLatin1String("package")) return optionalText(b.packageType);
    if (field == QLatin1String("basePrice")) return optionalNumber(b.basePrice);
    if (field == QLatin1String("discount")) return optionalNumber(b.discountAmount);
    if (field == QLatin1String("name")) return optionalText(b.customerName);
    if (field == QLatin1String("email")) return optionalText(b.customerEmail);
    if (field == QLatin1String("phone")) return optionalText(b.customerPhone);
    if (field == QLatin1String("requests")) return optionalText(b.specialRequests);
    if (field == QLatin1String("privateAccess")) return b.hasPrivateAccess ? QStringLiteral("true") : QStringLiteral("false");
    if (field == QLatin1String("bookingDate") || field == QLatin1String("createdAt")) {
        const IsoDateTime &date = field == QLatin1String("bookingDate") ? b.bookingDate : b.createdAt;
        // A fallback date prints as <now>, because its exact value depends on when the test runs.
        // Any other date prints as the writer writes it.
        return isAboutNow(date) ? QStringLiteral("<now>") : iso_date_time::format(date);
    }
    return QStringLiteral("<unknown field %1>").arg(field);
}

// Sets the process's local time zone for the life of the object, and puts the previous one back.
class ScopedTimeZone {
public:
    // Records whether TZ was set and to what, so the destructor can restore a TZ that was unset by
    // unsetting it instead of setting it empty.
    explicit ScopedTimeZone(const QByteArray &zone) : m_wasSet(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        // tzset after each change makes the C library's local-time conversions follow the new TZ
        // at once.
        tzset();
    }
    // Copying is removed, so each saved zone is put back exactly once.
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool m_wasSet;
    QByteArray m_previous;
};

} // namespace

// How QCOMPARE prints a date: as the writer writes it.
char *toString(const IsoDateTime &value)
{
    // QTest prints a value through this overload when a QCOMPARE of two IsoDateTime values fails,
    // and frees the text itself with delete[], which matches qstrdup's allocation.
    return qstrdup(qPrintable(value.isNull() ? QStringLiteral("<none>") : iso_date_time::format(value)));
}

// Lets IsoDateTime be a test table column.
Q_DECLARE_METATYPE(IsoDateTime)

class TestBookingModels : public QObject {
    Q_OBJECT

private slots:
    void readsEveryMember()
    {
        // Covers every member at once, with the deposit given as numeric text and the creation
        // time given with a +01:00 offset, which reads as 02:04:05.678 UTC.
        const BookingModel b = BookingModel::fromJson(parse(QStringLiteral(R"({ )"
            R"("id": 42, "booking_reference": "QF-2026-000042", "tour_id": 7, )"
            R"("tour": {"id": 7, "title": "Coast Loop", "featured_image": "http://127.0.0.1/7.png"}, )"
            R"("booking_date": "2026-03-14T09:30:00Z", "number_of_people": 5, "total_amount": 617.5, )"
            R"("deposit_amount": "123.50", "status": "confirmed", "package_type": "premium", )"
            R"("base_price": 100, "discount_amount": 32.5, "customer_name": "Alex Rider", )"
            R"("customer_email": "alex@example.test", "customer_phone": "+44 20 7946 0000", )"
            R"("special_requirements": "Vegetarian", "created_at": "2026-01-02T03:04:05.678+01:00", )"
            R"("has_private_access": true})")));
        QCOMPARE(b.id, 42);
        QCOMPARE(b.bookingReference, QStringLiteral("QF-2026-000042"));
        QCOMPARE(b.tourId, 7);
        QCOMPARE(b.tourTitle, QStringLiteral("Coast Loop"));
        QCOMPARE(b.tourImage, std::optional<QString>(QStringLiteral("http://127.0.0.1/7.png")));
        QCOMPARE(b.bookingDate, instant(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC));
        // The spec is checked separately, so a time ending in Z must read as UTC and not merely as
        // an equal instant in local time.
        QCOMPARE(b.bookingDate.dateTime().timeSpec(), Qt::UTC);
        QCOMPARE(b.numberOfPeople, 5);
        QCOMPARE(b.totalAmount, 617.5);
        QCOMPARE(b.depositAmount, std::optional<double>(123.5));
        QCOMPARE(b.status, QStringLiteral("confirmed"));
        QCOMPARE(b.packageType, std::optional<QString>(QStringLiteral("premium")));
        QCOMPARE(b.basePrice, std::optional<double>(100.0));
        QCOMPARE(b.discountAmount, std::optional<double>(32.5));
        QCOMPARE(b.customerName, std::optional<QString>(QStringLiteral("Alex Rider")));
        QCOMPARE(b.customerEmail, std::optional<QString>(QStringLiteral("alex@example.test")));
        QCOMPARE(b.customerPhone, std::optional<QString>(QStringLiteral("+44 20 7946 0000")));
        QCOMPARE(b.specialRequests, std::optional<QString>(QStringLiteral("Vegetarian")));
        QCOMPARE(b.createdAt, instant(QDate(2026, 1, 2), QTime(2, 4, 5, 678), Qt::UTC));
        QVERIFY(b.hasPrivateAccess);
    }

    void anObjectWithOnlyIdAndNumberTakesEveryFallback()
    {
        // booking_number stands in for the missing reference. Every other member takes its
        // fallback: zero numbers, no optionals, status pending and both dates read as the current
        // time.
        const BookingModel b = BookingModel::fromJson(parse(QStringLiteral(R"({"id": 7, "booking_number": "BK7"})")));
        QCOMPARE(b.id, 7);
        QCOMPARE(b.bookingReference, QStringLiteral("BK7"));
        QCOMPARE(b.tourId, 0);
        QCOMPARE(b.tourTitle, QString());
        QCOMPARE(b.tourImage, std::nullopt);
        QVERIFY(isAboutNow(b.bookingDate));
        QVERIFY(isAboutNow(b.createdAt));
        QCOMPARE(b.numberOfPeople, 0);
        QCOMPARE(b.totalAmount, 0.0);
        QCOMPARE(b.depositAmount, std::nullopt);
        QCOMPARE(b.status, QStringLiteral("pending"));
        QCOMPARE(b.packageType, std::nullopt);
        QCOMPARE(b.basePrice, std::nullopt);
        QCOMPARE(b.discountAmount, std::nullopt);
        QCOMPARE(b.customerName, std::nullopt);
        QCOMPARE(b.customerEmail, std::nullopt);
        QCOMPARE(b.customerPhone, std::nullopt);
        QCOMPARE(b.specialRequests, std::nullopt);
        QVERIFY(!b.hasPrivateAccess);
    }

    void aWrappedBookingReadsLikeABareOne()
    {
        const QString bare = QStringLiteral(R"({"id": 3, "booking_reference": "R3", "tour": {"id": 2, "title": "T"}, )"
            R"("booking_date": "2026-05-01", "created_at": "2026-04-01T10:00:00Z", "total_amount": "99.90", )"
            R"("status": "completed", "has_private_access": false})");
        const BookingModel unwrapped = BookingModel::fromJson(parse(bare));
        // The same members inside a booking object give an equal model, so the wrapper is taken
        // off before any member is read.
        const BookingModel wrapped = BookingModel::fromJson(parse(QStringLiteral(R"({"booking": %1})").arg(bare)));
        QVERIFY(wrapped == unwrapped);
        QCOMPARE(wrapped.tourId, 2);
        // A null wrapper is no wrapper: the object itself is the booking.
        const BookingModel nullWrapper = BookingModel::fromJson(parse(QStringLiteral(R"({"booking": null, "id": 9})")));
        QCOMPARE(nullWrapper.id, 9);
    }

    // Members replaced on the base object {"id": 1}: the field they change and its value.
    void memberFallbacksAndPrecedence_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        // When both are present booking_reference wins. booking_number is read only when the
        // reference is missing or null, and when it is not read its type is not checked either.
        QTest::newRow("reference over number") << R"("booking_reference": "A", "booking_number": "B")" << "reference" << "A";
        QTest::newRow("null reference gives number") << R"("booking_reference": null, "booking_number": "B")" << "reference" << "B";
        QTest::newRow("unread number may be of any type") << R"("booking_reference": "A", "booking_number": 5)" << "reference" << "A";
        QTest::newRow("no reference at all") << "" << "reference" << "";
        // For the tour id the flat tour_id wins over tour.id, but for the title the nested
        // tour.title wins over tour_title. A null tour_id or a null tour counts as missing.
        QTest::newRow("flat tour id wins") << R"("tour_id": 5, "tour": {"id": 9, "title": "T1"}, "tour_title": "T2")" << "tourId" << "5";
        QTest::newRow("nested title wins") << R"("tour_id": 5, "tour": {"id": 9, "title": "T1"}, "tour_title": "T2")" << "tourTitle" << "T1";
        QTest::newRow("nested tour id without flat") << R"("tour": {"id": 9})" << "tourId" << "9";
        QTest::newRow("null flat tour id") << R"("tour_id": null, "tour": {"id": 9})" << "tourId" << "9";
        QTest::newRow("flat title without nested") << R"("tour": {"id": 9}, "tour_title": "T2")" << "tourTitle" << "T2";
        QTest::newRow("flat title with null tour") << R"("tour": null, "tour_title": "T2")" << "tourTitle" << "T2";
        // The image comes from tour.featured_image first, then from tour_featured_image when the
        // nested one is null, and is none when both are absent.
        QTest::newRow("nested image wins") << R"("tour": {"featured_image": "n.png"}, "tour_featured_image": "f.png")" << "tourImage" << "n.png";
        QTest::newRow("flat image fallback") << R"("tour": {"featured_image": null}, "tour_featured_image": "f.png")" << "tourImage" << "f.png";
        QTest::newRow("no image") << R"("tour": {})" << "tourImage" << "<none>";
        // The party size comes from the first of number_of_people, number_of_participants and
        // adults that is present and not null.
        QTest::newRow("people") << R"("number_of_people": 4, "number_of_participants": 5, "adults": 6)" << "people" << "4";
        QTest::newRow("participants") << R"("number_of_participants": 5, "adults": 6)" << "people" << "5";
        QTest::newRow("adults") << R"("number_of_people": null, "adults": 6)" << "people" << "6";
        // An amount may be a real, an integer or numeric text, and a null total reads as 0.
        QTest::newRow("total as text") << R"("total_amount": "1250.50")" << "total" << "1250.5";
        QTest::newRow("total as real") << R"("total_amount": 1250.5)" << "total" << "1250.5";
        QTest::newRow("total as integer") << R"("total_amount": 150)" << "total" << "150";
        QTest::newRow("total null") << R"("total_amount": null)" << "total" << "0";
        // A numeric text too small for a double reads as 0, like a number literal of that size,
        // while 5e-324, the smallest double, still reads as that value.
        QTest::newRow("total as text below the doubles") << R"("total_amount": "2.4e-324")" << "total" << "0";
        QTest::newRow("total below the doubles") << R"("total_amount": 2.4e-324)" << "total" << "0";
        QTest::newRow("base price as text at the smallest double") << R"("base_price": "5e-324")" << "basePrice"
                                                                   << "4.9406564584124654e-324";
        // An optional amount stays absent on null, while an explicit 0 is kept as 0 rather than
        // absent.
        QTest::newRow("deposit null") << R"("deposit_amount": null)" << "deposit" << "<none>";
        QTest::newRow("deposit zero") << R"("deposit_amount": 0)" << "deposit" << "0";
        QTest::newRow("base price as text") << R"("base_price": "100")" << "basePrice" << "100";
        QTest::newRow("discount unrounded") << R"("discount_amount": 16.666666666666664)" << "discount" << "16.666666666666664";
        QTest::newRow("status null") << R"("status": null)" << "status" << "pending";
        // Only a missing or null status becomes pending; an empty one stays empty.
        QTest::newRow("status empty stays empty") << R"("status": "")" << "status" << "";
        // special_requirements wins, and special_requests is read only when it is missing or null.
        QTest::newRow("requirements over requests") << R"("special_requirements": "A", "special_requests": "B")" << "requests" << "A";
        QTest::newRow("requests fallback") << R"("special_requirements": null, "special_requests": "B")" << "requests" << "B";
        QTest::newRow("private access null") << R"("has_private_access": null)" << "privateAccess" << "false";
        QTest::newRow("contact texts") << R"("customer_phone": "")" << "phone" << "";
    }

    void memberFallbacksAndPrecedence()
    {
        QFETCH(QString, members);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // With no members the base object is used alone, because appending a comma with nothing
        // after it would not be valid JSON.
        const QString text = members.isEmpty() ? QStringLiteral(R"({"id": 1})") : QStringLiteral(R"({"id": 1, %1})").arg(members);
        QCOMPARE(fieldText(BookingModel::fromJson(parse(text)), field), expected);
    }

    // Dates never fail the read: what "booking_date", "preferred_date" and "created_at" give.
    void dates_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("field");
        QTest::addColumn<IsoDateTime>("expected"); // none: the current local time

        // A default IsoDateTime is null. Rows that give it expect the read to fall back to the
        // current time.
        const IsoDateTime now;
        const QDate day(2026, 3, 14);
        // A bare date reads as a calendar day, not as an instant at midnight. A date with a time
        // and no zone reads as a local instant.
        QTest::newRow("date alone is that calendar day") << R"("booking_date": "2026-03-14")" << "bookingDate"
                                                         << IsoDateTime::day(day);
        QTest::newRow("local date and time") << R"("booking_date": "2026-03-14T09:30:15")" << "bookingDate"
                                             << instant(day, QTime(9, 30, 15));
        QTest::newRow("blank instead of T") << R"("booking_date": "2026-03-14 09:30")" << "bookingDate"
                                            << instant(day, QTime(9, 30));
        QTest::newRow("Z is UTC") << R"("booking_date": "2026-03-14T09:30:00.250Z")" << "bookingDate"
                                  << instant(day, QTime(9, 30, 0, 250), Qt::UTC);
        // An offset is converted to UTC: 09:30 at +02:00 is 07:30 UTC, and 22:30 at -0500 is 03:30
        // UTC on the next day.
        QTest::newRow("offset is UTC") << R"("booking_date": "2026-03-14T09:30:00+02:00")" << "bookingDate"
                                       << instant(day, QTime(7, 30), Qt::UTC);
        QTest::newRow("negative compact offset") << R"("booking_date": "2026-03-14T22:30:00-0500")" << "bookingDate"
                                                 << instant(QDate(2026, 3, 15), QTime(3, 30), Qt::UTC);
        // The basic form without separators reads like the extended one, with or without a time.
        QTest::newRow("basic form") << R"("booking_date": "20260314T093000")" << "bookingDate"
                                    << instant(day, QTime(9, 30));
        QTest::newRow("basic form, date alone") << R"("booking_date": "20260314")" << "bookingDate"
                                                << IsoDateTime::day(day);
        // A fraction is cut to milliseconds, so ,123456 gives 123, and a comma works as the
        // decimal sign.
        QTest::newRow("microseconds to the millisecond") << R"("booking_date": "2026-03-14T09:30:00,123456Z")" << "bookingDate"
                                                         << instant(day, QTime(9, 30, 0, 123), Qt::UTC);
        // A leading plus on the year is accepted, and years of up to seven digits read.
        QTest::newRow("signed year") << R"("booking_date": "+2026-03-14")" << "bookingDate" << IsoDateTime::day(day);
        QTest::newRow("seven-digit year") << R"("booking_date": "1000000-01-01T23:58:59Z")" << "bookingDate"
                                          << instant(QDate(1000000, 1, 1), QTime(23, 58, 59), Qt::UTC);
        QTest::newRow("lower-case t and z") << R"("booking_date": "2027-03-14t09:30:00z")" << "bookingDate"
                                            << instant(QDate(2027, 3, 14), QTime(9, 30), Qt::UTC);
        QTest::newRow("lower-case t, local") << R"("booking_date": "2026-03-14t09:30:15")" << "bookingDate"
                                             << instant(day, QTime(9, 30, 15));
        QTest::newRow("lower-case t with an offset") << R"("booking_date": "2026-03-14t09:30:00+02:00")" << "bookingDate"
                                                     << instant(day, QTime(7, 30), Qt::UTC);
        // Second 60 reads as second 59 of the same minute, so the date stays put. With +01:00, a
        // leap second at 00:59:60 becomes 23:59:59 UTC on the previous day.
        QTest::newRow("leap second") << R"("booking_date": "2016-12-31T23:59:60Z")" << "bookingDate"
                                     << instant(QDate(2016, 12, 31), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("leap second, lower case, a fraction") << R"("booking_date": "2016-12-31t23:59:60.5z")" << "bookingDate"
                                                             << instant(QDate(2016, 12, 31), QTime(23, 59, 59, 500), Qt::UTC);
        QTest::newRow("leap second with an offset") << R"("booking_date": "2017-01-01T00:59:60+01:00")" << "bookingDate"
                                                    << instant(QDate(2016, 12, 31), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("leap second, basic form") << R"("booking_date": "20161231T235960Z")" << "bookingDate"
                                                 << instant(QDate(2016, 12, 31), QTime(23, 59, 59), Qt::UTC);
        // Second 61, minute 60, hour 25, day 30 of February, year 0, a letter other than T, and
        // trailing text all make the read fall back to now instead of failing.
        QTest::newRow("second 61 does not exist") << R"("booking_date": "2016-12-31T23:59:61Z")" << "bookingDate" << now;
        QTest::newRow("minute 60 does not exist") << R"("booking_date": "2016-12-31T23:60:00Z")" << "bookingDate" << now;
        QTest::newRow("another letter between day and time") << R"("booking_date": "2026-03-14x09:30:00Z")" << "bookingDate" << now;
        QTest::newRow("not a date") << R"("booking_date": "soon")" << "bookingDate" << now;
        QTest::newRow("a number") << R"("booking_date": 20260314)" << "bookingDate" << now;
        QTest::newRow("a day that does not exist") << R"("booking_date": "2026-02-30")" << "bookingDate" << now;
        QTest::newRow("no year 0") << R"("booking_date": "0000-06-15")" << "bookingDate" << now;
        QTest::newRow("an hour that does not exist") << R"("booking_date": "2026-03-14T25:00")" << "bookingDate" << now;
        QTest::newRow("trailing text") << R"("booking_date": "2026-03-14 and later")" << "bookingDate" << now;
        // An eight-digit year falls back, and so does an offset that would push the UTC year
        // beyond seven digits.
        QTest::newRow("eight-digit year") << R"("booking_date": "10000000-01-01")" << "bookingDate" << now;
        QTest::newRow("an offset that takes the year beyond seven digits")
            << R"("booking_date": "9999999-12-31T23:59:59-23:59")" << "bookingDate" << now;
        // preferred_date is used only when booking_date is missing or null. An unreadable
        // booking_date falls back to now and hides it.
        QTest::newRow("bad booking date hides preferred date")
            << R"("booking_date": "soon", "preferred_date": "2026-03-14")" << "bookingDate" << now;
        QTest::newRow("preferred date when booking date is missing")
            << R"("preferred_date": "2026-03-14")" << "bookingDate" << IsoDateTime::day(day);
        QTest::newRow("preferred date when booking date is null")
            << R"("booking_date": null, "preferred_date": "2026-03-14")" << "bookingDate" << IsoDateTime::day(day);
        QTest::newRow("created at") << R"("created_at": "2026-01-02T03:04:05Z")" << "createdAt"
                                    << instant(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
        QTest::newRow("created at, a day") << R"("created_at": "2026-01-02")" << "createdAt"
                                           << IsoDateTime::day(QDate(2026, 1, 2));
        // A date member of the wrong type also falls back rather than failing the read, unlike the
        // other members.
        QTest::newRow("created at a list") << R"("created_at": [])" << "createdAt" << now;
    }

    void dates()
    {
        QFETCH(QString, members);
        QFETCH(QString, field);
        QFETCH(IsoDateTime, expected);
        const BookingModel b = BookingModel::fromJson(parse(QStringLiteral(R"({"id": 1, %1})").arg(members)));
        const IsoDateTime &date = field == QLatin1String("bookingDate") ? b.bookingDate : b.createdAt;
        // A null expectation means a fallback, which cannot be compared exactly, so only its kind
        // and closeness to now are checked, with the date's written form printed on failure.
        if (expected.isNull()) {
            QVERIFY2(isAboutNow(date), qPrintable(iso_date_time::format(date)));
            return;
        }
        QCOMPARE(date, expected);
        // The spec is compared separately, so a UTC time and a local time of the same instant are
        // told apart.
        QCOMPARE(date.dateTime().timeSpec(), expected.dateTime().timeSpec());
    }

    // Dates read in a given local time zone, the day a card shows for them, what the writer writes
    // for them there, and that this text reads back to the same day (an instant to the same instant).
    // The day stays the day that
    // was written: also where the clock jumps over midnight, and on a day it skipped entirely.
    void datesReadInAZoneAndWrittenBack_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("written");

        // Both clocks jump from 00:00 to 01:00 on these days, so they have no local midnight.
        QTest::newRow("Santiago, the day of the jump") << QByteArray("America/Santiago") << "2025-09-07"
                                                       << QDate(2025, 9, 7) << "2025-09-07T00:00:00.000";
        QTest::newRow("Havana, the day of the jump") << QByteArray("America/Havana") << "2025-03-09"
                                                     << QDate(2025, 3, 9) << "2025-03-09T00:00:00.000";
        QTest::newRow("Santiago, basic form") << QByteArray("America/Santiago") << "20250907"
                                              << QDate(2025, 9, 7) << "2025-09-07T00:00:00.000";
        // A time the clock jumps over lands just after the jump.
        QTest::newRow("Santiago, a time jumped over") << QByteArray("America/Santiago") << "2025-09-07T00:30:00"
                                                      << QDate(2025, 9, 7) << "2025-09-07T01:30:00.000";
        QTest::newRow("Santiago, the day before") << QByteArray("America/Santiago") << "2025-09-06"
                                                  << QDate(2025, 9, 6) << "2025-09-06T00:00:00.000";
        // A time written with Z stays UTC and keeps its day, whatever the local clock does that
        // day.
        QTest::newRow("Santiago, the day of the jump in UTC") << QByteArray("America/Santiago") << "2025-09-07T00:30:00Z"
                                                              << QDate(2025, 9, 7) << "2025-09-07T00:30:00.000Z";
        // These clocks skipped a whole day, moving across the date line: it has no local time.
        QTest::newRow("Kiritimati, the day skipped") << QByteArray("Pacific/Kiritimati") << "1994-12-31"
                                                     << QDate(1994, 12, 31) << "1994-12-31T00:00:00.000";
        QTest::newRow("Apia, the day skipped") << QByteArray("Pacific/Apia") << "2011-12-30"
                                               << QDate(2011, 12, 30) << "2011-12-30T00:00:00.000";
        // On a skipped day even a given time has no local meaning. The value is written as that
        // day's midnight and keeps the date.
        QTest::newRow("Apia, a time on the day skipped") << QByteArray("Pacific/Apia") << "2011-12-30T10:00:00"
                                                         << QDate(2011, 12, 30) << "2011-12-30T00:00:00.000";
        QTest::newRow("Apia, the day before the skip") << QByteArray("Pacific/Apia") << "2011-12-29T23:30:00"
                                                       << QDate(2011, 12, 29) << "2011-12-29T23:30:00.000";
        QTest::newRow("Kiritimati, the day after the skip") << QByteArray("Pacific/Kiritimati") << "1995-01-01T00:00:00"
                                                            << QDate(1995, 1, 1) << "1995-01-01T00:00:00.000";
        QTest::newRow("Kiritimati, the day skipped in UTC") << QByteArray("Pacific/Kiritimati") << "1994-12-31T10:00:00Z"
                                                            << QDate(1994, 12, 31) << "1994-12-31T10:00:00.000Z";
        // A fraction is cut, not rounded, so the last moment of a day stays on that day.
        QTest::newRow("fraction cut, local") << QByteArray("Europe/Paris") << "2026-03-14T23:59:59.9996"
                                             << QDate(2026, 3, 14) << "2026-03-14T23:59:59.999";
        QTest::newRow("fraction cut, UTC") << QByteArray("Europe/Paris") << "2026-12-31T23:59:59.99999Z"
                                           << QDate(2026, 12, 31) << "2026-12-31T23:59:59.999Z";
        // One fractional digit means half a second and is written as 500 milliseconds.
        QTest::newRow("one digit of fraction") << QByteArray("UTC") << "2026-03-14T09:30:00.5Z"
                                               << QDate(2026, 3, 14) << "2026-03-14T09:30:00.500Z";
        // Lower case and leap seconds read alike in every zone.
        for (const QByteArray &zone : {QByteArray("UTC"), QByteArray("Pacific/Kiritimati"), QByteArray("America/Santiago")}) {
            QTest::addRow("%s, lower-case t and z", zone.constData())
                << zone << "2027-03-14t09:30:00z" << QDate(2027, 3, 14) << "2027-03-14T09:30:00.000Z";
            QTest::addRow("%s, a UTC leap second", zone.constData())
                << zone << "2016-12-31T23:59:60Z" << QDate(2016, 12, 31) << "2016-12-31T23:59:59.000Z";
            QTest::addRow("%s, a local leap second", zone.constData())
                << zone << "2016-12-31t23:59:60" << QDate(2016, 12, 31) << "2016-12-31T23:59:59.000";
        }
        // The widest years: an offset moves the UTC instant into a year one digit longer, which
        // still reads back.
        for (const QByteArray &zone : {QByteArray("UTC"), QByteArray("Pacific/Kiritimati"), QByteArray("Pacific/Pago_Pago")}) {
            // Adding 23:59 to 23:59:59 on the last day of year 999999 gives 23:58:59 on the first
            // day of year 1000000, one digit wider, and that is what is written.
            QTest::addRow("%s, last year with the last offset", zone.constData())
                << zone << "999999-12-31T23:59:59-23:59" << QDate(1000000, 1, 1) << "1000000-01-01T23:58:59.000Z";
            // In reverse, subtracting 23:59 from midnight on the first day of year -999999 reaches
            // 00:01 on the last day of year -1000000.
            QTest::addRow("%s, first year with the first offset", zone.constData())
                << zone << "-999999-01-01T00:00:00+23:59" << QDate(-1000000, 12, 31) << "-1000000-12-31T00:01:00.000Z";
            QTest::addRow("%s, last day", zone.constData()) << zone << "999999-12-31" << QDate(999999, 12, 31) << "999999-12-31T00:00:00.000";
            QTest::addRow("%s, a seven-digit day", zone.constData())
                << zone << "9999999-12-31" << QDate(9999999, 12, 31) << "9999999-12-31T00:00:00.000";
            QTest::addRow("%s, a local time in the last year", zone.constData())
                << zone << "999999-12-31T12:00:00" << QDate(999999, 12, 31) << "999999-12-31T12:00:00.000";
            // The smallest years: there is no year 0, the year before 1 is -1.
            QTest::addRow("%s, first day of year 1", zone.constData()) << zone << "0001-01-01" << QDate(1, 1, 1) << "0001-01-01T00:00:00.000";
            // Subtracting one minute from midnight on the first day of year 1 lands in year -1,
            // written -0001, because there is no year 0.
            QTest::addRow("%s, year 1 with an offset", zone.constData())
                << zone << "0001-01-01T00:00:00+00:01" << QDate(-1, 12, 31) << "-0001-12-31T23:59:00.000Z";
            QTest::addRow("%s, before year 1", zone.constData()) << zone << "-0005-06-15" << QDate(-5, 6, 15) << "-0005-06-15T00:00:00.000";
        }
    }

    void datesReadInAZoneAndWrittenBack()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QFETCH(QString, written);
        const ScopedTimeZone inZone(zone);
        // Reads the date while the row's zone is in force. The zone is restored when inZone goes
        // out of scope, which also happens when a failing check returns early.
        const BookingModel b = BookingModel::fromJson(parse(QStringLiteral(R"({"id": 1, "booking_date": "%1"})").arg(text)));
        // A fallback would also have a date, so it is ruled out first.
        QVERIFY2(!isAboutNow(b.bookingDate), qPrintable(iso_date_time::format(b.bookingDate)));
        QCOMPARE(b.bookingDate.date(), day);

        ordered_json back = b.toJson();
        // toJson writes the date as text: a day as that day's local midnight with milliseconds and
        // no zone, a UTC instant with a Z.
        QCOMPARE(QString::fromStdString(back["booking_date"].get<std::string>()), written);
        // The writer has no id member and the reader requires one, so an id is added before
        // reading back.
        back["id"] = 1;
        const BookingModel again = BookingModel::fromJson(back);
        QCOMPARE(again.bookingDate.date(), day);
        // A day is written as a local time and reads back as an instant, so only its date is
        // compared. Where that midnight does not exist locally, the date check still holds. An
        // instant must read back to the same value and spec.
        if (!b.bookingDate.isDay()) {
            QCOMPARE(again.bookingDate, b.bookingDate);
            QCOMPARE(again.bookingDate.dateTime().timeSpec(), b.bookingDate.dateTime().timeSpec());
        }
    }

    // Ids are 64-bit, and 0 or below is an id like any other.
    void ids_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("tourId");

        // Values past 32 bits in both ids. The largest row uses the top signed 64-bit value and a
        // tour id of 2^53+1, which a double cannot hold.
        QTest::newRow("above 32 bits") << R"({"id": 2147483653, "tour_id": 4294967301})" << Q_INT64_C(2147483653)
                                       << Q_INT64_C(4294967301);
        QTest::newRow("largest") << R"({"id": 9223372036854775807, "tour": {"id": 9007199254740993}})"
                                 << Q_INT64_C(9223372036854775807) << Q_INT64_C(9007199254740993);
        QTest::newRow("zero") << R"({"id": 0, "tour_id": 0})" << Q_INT64_C(0) << Q_INT64_C(0);
        QTest::newRow("negative") << R"({"id": -1, "tour": {"id": -2147483653}})" << Q_INT64_C(-1) << Q_INT64_C(-2147483653);
    }

    void ids()
    {
        QFETCH(QString, json);
        QFETCH(qint64, id);
        QFETCH(qint64, tourId);
        const BookingModel b = BookingModel::fromJson(parse(json));
        QCOMPARE(qint64(b.id), id);
        QCOMPARE(qint64(b.tourId), tourId);
        // The private content names its tour by the same kind of id.
        const PrivateTourContentModel content =
            PrivateTourContentModel::fromJson(parse(QStringLiteral(R"({"tour": {"id": %1}})").arg(tourId)));
        QCOMPARE(qint64(content.tour.id), tourId);
    }

    void idsBeyond64BitsFailTheRead()
    {
        // One past the top signed 64-bit value fails the whole read with the standard message.
        QCOMPARE(failureText([] { BookingModel::fromJson(parse(QStringLiteral(R"({"id": 9223372036854775808})"))); }),
                 kUnexpected);
    }

    // What a list reply tells of all the customer's bookings: a plain list is all of them; a page
    // only when it says so, and what it says is believed only when it can be true.
    void listExtent_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<qint64>("total"); // -1: not known

        const QString two = QStringLiteral(R"("data": [{"id": 1}, {"id": 2}])");
        // A plain array is every booking: the list is complete, and its total is its length, 0 for
        // an empty array.
        QTest::newRow("a list") << R"({"bookings": [{"id": 1}, {"id": 2}]})" << true << qint64(2);
        QTest::newRow("an empty list") << R"({"bookings": []})" << true << qint64(0);
        // A page object is complete when its total equals the number of bookings it holds. A
        // larger total leaves it incomplete with that total.
        QTest::newRow("page with its total") << QStringLiteral(R"({"bookings": {%1, "total": 2}})").arg(two) << true << qint64(2);
        QTest::newRow("page of more") << QStringLiteral(R"({"bookings": {%1, "total": 40, "last_page": 20}})").arg(two) << false << qint64(40);
        // The page object may also stand directly as the data member. Its total may exceed 32
        // bits, or be numeric text with blanks around it.
        QTest::newRow("total past 32 bits") << QStringLiteral(R"({%1, "total": 4294967301})").arg(two) << false << Q_INT64_C(4294967301);
        QTest::newRow("total as text") << QStringLiteral(R"({%1, "total": " 7 "})").arg(two) << false << qint64(7);
        // Without a total, only last_page 1 (with current_page 1 or absent) proves the list
        // complete, and then the total is the count held. Page 2 of 2 proves nothing.
        QTest::newRow("no total, one page") << QStringLiteral(R"({%1, "current_page": 1, "last_page": 1})").arg(two) << true << qint64(2);
        QTest::newRow("no total, last page only") << QStringLiteral(R"({%1, "last_page": 1})").arg(two) << true << qint64(2);
        QTest::newRow("no total, page 2 of 2") << QStringLiteral(R"({%1, "current_page": 2, "last_page": 2})").arg(two) << false << qint64(-1);
        QTest::newRow("nothing said") << QStringLiteral(R"({%1})").arg(two) << false << qint64(-1);
        // A total below the count held cannot be true, so the total is unknown and the list
        // incomplete. A negative total is ignored, and the last_page rule decides instead.
        QTest::newRow("total below what it holds") << QStringLiteral(R"({%1, "total": 1, "last_page": 1})").arg(two) << false << qint64(-1);
        QTest::newRow("negative total") << QStringLiteral(R"({%1, "total": -2, "last_page": 1})").arg(two) << true << qint64(2);
        // A total of another type, a real with a fraction, or an integer past 64 bits is ignored
        // rather than failing the read. A whole real such as 2.0, or 40.00 as text, counts as an
        // integer.
        QTest::newRow("total of another type") << QStringLiteral(R"({%1, "total": true})").arg(two) << false << qint64(-1);
        QTest::newRow("total as a whole real") << QStringLiteral(R"({%1, "total": 2.0})").arg(two) << true << qint64(2);
        QTest::newRow("total as whole-real text") << QStringLiteral(R"({%1, "total": "40.00", "last_page": 20})").arg(two) << false << qint64(40);
        QTest::newRow("total as a real with a fraction") << QStringLiteral(R"({%1, "total": 2.5})").arg(two) << false << qint64(-1);
        QTest::newRow("total beyond 64 bits") << QStringLiteral(R"({%1, "total": 18446744073709551615})").arg(two) << false << qint64(-1);
        QTest::newRow("total beyond 64 bits as text") << QStringLiteral(R"({%1, "total": "9223372036854775808"})").arg(two) << false << qint64(-1);
        QTest::newRow("total of 21 digits") << QStringLiteral(R"({%1, "total": 100000000000000000000})").arg(two) << false << qint64(-1);
    }

    void listExtent()
    {
        QFETCH(QString, data);
        QFETCH(bool, complete);
        QFETCH(qint64, total);
        // Wraps each row in a data member, as a reply would be, and reads it with the repository's
        // list reader.
        const auto list = BookingRepositoryImpl::readBookingList(parse(QStringLiteral(R"({"data": %1})").arg(data)));
        QVERIFY(list);
        QCOMPARE(list->complete, complete);
        // A total of -1 in the table stands for no total.
        QCOMPARE(list->total, total < 0 ? std::nullopt : std::optional<qint64>(total));
    }

    // An amount too small for a double reads as 0 in either form, so the list still loads; one
    // too large for a double fails it in either form (as a number, the reply cannot even be parsed).
    void amountsBeyondTheDoublesReadAlikeInTheList()
    {
        const auto list = BookingRepositoryImpl::readBookingList(parse(QStringLiteral(
            R"({"data": {"bookings": [{"id": 1, "total_amount": "2.4e-324"}, {"id": 2, "total_amount": 2.4e-324}]}})")));
        QVERIFY(list);
        QCOMPARE(list->bookings.size(), 2);
        // Both the text form and the numeric form of an amount below the doubles read as 0.
        QCOMPARE(list->bookings.at(0).totalAmount, 0.0);
        QCOMPARE(list->bookings.at(1).totalAmount, 0.0);

        // A numeric text too large for a double fails the list read with the standard message.
        QCOMPARE(failureText([] {
                     (void)BookingRepositoryImpl::readBookingList(parse(QStringLiteral(
                         R"({"data": {"bookings": [{"id": 1, "total_amount": "1e400"}]}})")));
                 }),
                 kUnexpected);
        // The HTTP client parses replies this way: a reply that does not parse is no JSON reply.
        QVERIFY(ordered_json::parse(R"({"data": {"bookings": [{"id": 1, "total_amount": 1e400}]}})", nullptr, /*allow_exceptions=*/false)
                    .is_discarded());
    }

    // Members that make the whole read fail, on the base object {"id": 1} (or replacing it).
    void wrongTypesFailTheRead_data()
    {
        QTest::addColumn<QString>("json");

        // The id must be a JSON integer: a missing or null id, text, or a real such as 7.0 all
        // fail.
        QTest::newRow("id missing") << R"({"booking_number": "B"})";
        QTest::newRow("id null") << R"({"id": null})";
        QTest::newRow("id as text") << R"({"id": "7"})";
        QTest::newRow("id as real") << R"({"id": 7.0})";
        QTest::newRow("not an object") << R"([{"id": 1}])";
        // A booking member must be an object or null. Text fails, and so does an array in place of
        // the object.
        QTest::newRow("booking as text") << R"({"id": 1, "booking": "x"})";
        QTest::newRow("booking as list") << R"({"booking": [{"id": 1}]})";
        QTest::newRow("reference as number") << R"({"id": 1, "booking_reference": 5})";
        QTest::newRow("tour id as text") << R"({"id": 1, "tour_id": "5"})";
        QTest::newRow("tour as text") << R"({"id": 1, "tour": "Coast"})";
        QTest::newRow("tour as list") << R"({"id": 1, "tour_id": 5, "tour": []})";
        // Nested members are type-checked too, and so is a fallback member once it is read, such
        // as adults given as text.
        QTest::newRow("nested title as number") << R"({"id": 1, "tour": {"title": 5}})";
        QTest::newRow("nested tour id as real") << R"({"id": 1, "tour": {"id": 9.0}})";
        QTest::newRow("people as real") << R"({"id": 1, "number_of_people": 5.0})";
        QTest::newRow("fallback people as text") << R"({"id": 1, "adults": "5"})";
        // A numeric text must read fully as a number within the doubles, so n/a, letters and 1e400
        // fail, as does a boolean.
        QTest::newRow("total not numeric") << R"({"id": 1, "total_amount": "n/a"})";
        QTest::newRow("total as text beyond the doubles") << R"({"id": 1, "total_amount": "1e400"})";
        QTest::newRow("total as boolean") << R"({"id": 1, "total_amount": true})";
        QTest::newRow("deposit as letters") << R"({"id": 1, "deposit_amount": "abc"})";
        QTest::newRow("discount as list") << R"({"id": 1, "discount_amount": [1]})";
        QTest::newRow("status as number") << R"({"id": 1, "status": 3})";
        QTest::newRow("package as boolean") << R"({"id": 1, "package_type": false})";
        QTest::newRow("name as number") << R"({"id": 1, "customer_name": 5})";
        QTest::newRow("requests as object") << R"({"id": 1, "special_requests": {}})";
        // has_private_access must be a JSON boolean; 1 and the text true both fail.
        QTest::newRow("private access as 1") << R"({"id": 1, "has_private_access": 1})";
        QTest::newRow("private access as text") << R"({"id": 1, "has_private_access": "true"})";
    }

    void wrongTypesFailTheRead()
    {
        QFETCH(QString, json);
        // Each row must throw, and the exception must map to the standard message.
        QCOMPARE(failureText([&] { BookingModel::fromJson(parse(json)); }), kUnexpected);
    }

    void writesItsSevenMembers()
    {
        BookingModel b;
        b.id = 4;
        b.tourId = 12;
        b.bookingDate = instant(QDate(2026, 3, 14), QTime(9, 30, 0, 5), Qt::UTC);
        b.numberOfPeople = 3;
        b.customerName = QStringLiteral("Alex");
        b.customerEmail = QStringLiteral("alex@example.test");
        b.totalAmount = 300.0;
        // The writer emits just these seven members in this order, with missing texts as null.
        // Because ordered_json keeps insertion order, comparing the dump checks the order too. A
        // UTC time is written with milliseconds and a Z.
        QCOMPARE(QString::fromStdString(b.toJson().dump()),
                 QStringLiteral(R"({"tour_id":12,"booking_date":"2026-03-14T09:30:00.005Z","number_of_people":3,)"
                                R"("customer_name":"Alex","customer_email":"alex@example.test","customer_phone":null,)"
                                R"("special_requests":null})"));

        b.bookingDate = instant(QDate(2026, 3, 14), QTime(0, 0));
        b.specialRequests = QStringLiteral("Late arrival");
        const ordered_json local = b.toJson();
        // A local time is written without a zone suffix but still with milliseconds.
        QCOMPARE(local["booking_date"].get<std::string>(), std::string("2026-03-14T00:00:00.000"));
        QCOMPARE(local["special_requests"].get<std::string>(), std::string("Late arrival"));

        // What it writes reads back to the same values.
        ordered_json readable = {{"id", 4}};
        readable.update(local);
        const BookingModel again = BookingModel::fromJson(readable);
        QCOMPARE(again.bookingDate, b.bookingDate);
        QCOMPARE(again.tourId, 12);
        QCOMPARE(again.numberOfPeople, 3);
        QCOMPARE(again.specialRequests, b.specialRequests);
    }

    // ---- private content -----------------------------------------------------------------

    void anEmptyDataObjectHasNoContent()
    {
        // An empty object gives a zero tour id, empty texts, no image and no content.
        const PrivateTourContentModel content = PrivateTourContentModel::fromJson(ordered_json::object());
        QCOMPARE(content.bookingNumber, QString());
        QVERIFY(content.tour == (PrivateTourModel{0, QString(), std::nullopt}));
        QVERIFY(content.privateContent == PrivateContentModel{});
        QVERIFY(!content.privateContent.hasContent());
        // Null members are read as missing ones.
        const auto nulls = PrivateTourContentModel::fromJson(
            parse(QStringLiteral(R"({"booking_number": null, "tour": null, "private_content": null})")));
        // Null members read exactly like missing ones and give an equal model.
        QVERIFY(nulls == content);
    }

    void readsEveryPartInOrder()
    {
        // Built as a value: the HTML and the links would not survive being written as a literal here.
        ordered_json json = ordered_json::object();
        json["booking_number"] = "QF-2026-000002";
        json["tour"] = {{"id", 3}, {"title", "Alpine Passes"}, {"featured_image", "http://127.0.0.1/3.png"}};
        ordered_json privateContent = ordered_json::object();
        privateContent["title"] = "Your ride";
        privateContent["description"] = "<p>Meet at <a href=\"https://x.test\">x</a></p>";
        privateContent["map"] = "46.5, 8.1";
        // Links and files keep their order. A link without a label reads with an empty label, and
        // an empty link reads as an empty model.
        privateContent["links"] = ordered_json::array({ordered_json{{"label", "Weather"}, {"url", "https://w.test"}},
                                                       ordered_json{{"url", "https://no-label.test"}},
                                                       ordered_json{{"label", ""}, {"url", ""}}});
        privateContent["files"] = ordered_json::array({ordered_json{{"name", "Route"}, {"url", "https://f.test/r.gpx"},
                                                                    {"type", "gpx"}, {"size", 2048}},
                                                       ordered_json{{"name", "Only name"}}});
        json["private_content"] = privateContent;
        const PrivateTourContentModel content = PrivateTourContentModel::fromJson(json);
        QCOMPARE(content.bookingNumber, QStringLiteral("QF-2026-000002"));
        QVERIFY(content.tour == (PrivateTourModel{3, QStringLiteral("Alpine Passes"), QStringLiteral("http://127.0.0.1/3.png")}));
        const PrivateContentModel &c = content.privateContent;
        QCOMPARE(c.title, std::optional<QString>(QStringLiteral("Your ride")));
        QCOMPARE(c.description, std::optional<QString>(QStringLiteral("<p>Meet at <a href=\"https://x.test\">x</a></p>")));
        QCOMPARE(c.map, std::optional<QString>(QStringLiteral("46.5, 8.1")));
        QCOMPARE(c.links.size(), 3);
        QVERIFY(c.links[0] == (PrivateLinkModel{QStringLiteral("Weather"), QStringLiteral("https://w.test")}));
        QVERIFY(c.links[1] == (PrivateLinkModel{QString(), QStringLiteral("https://no-label.test")}));
        QVERIFY(c.links[2] == (PrivateLinkModel{}));
        QCOMPARE(c.files.size(), 2);
        QVERIFY(c.files[0] == (PrivateFileModel{QStringLiteral("Route"), QStringLiteral("https://f.test/r.gpx"),
                                                QStringLiteral("gpx"), 2048}));
        // A file given only a name has an empty url and type and no size.
        QVERIFY(c.files[1] == (PrivateFileModel{QStringLiteral("Only name"), QString(), QString(), std::nullopt}));
        QVERIFY(c.hasContent());
    }

    // Texts the page shows in a line or a few come out of the reader shortened, a text of
    // megabytes to its first 2000 characters and an ellipsis; texts used whole stay whole.
    void lineTextsOfMegabytesAreReadShortened_data()
    {
        QTest::addColumn<QString>("path"); // where the long text is put, object names joined by '/'
        QTest::addColumn<bool>("shortened");

        QTest::newRow("booking number") << "booking_number" << true;
        QTest::newRow("tour title") << "tour/title" << true;
        QTest::newRow("private title") << "private_content/title" << true;
        QTest::newRow("link label") << "private_content/links/label" << true;
        QTest::newRow("file name") << "private_content/files/name" << true;
        QTest::newRow("file type") << "private_content/files/type" << true;
        QTest::newRow("map, opened whole") << "private_content/map" << false;
        QTest::newRow("description, cleaned whole") << "private_content/description" << false;
        QTest::newRow("link url") << "private_content/links/url" << false;
        QTest::newRow("file url") << "private_content/files/url" << false;
    }

    void lineTextsOfMegabytesAreReadShortened()
    {
        QFETCH(QString, path);
        QFETCH(bool, shortened);
        // Five mebibytes of text after a leading word with a two-byte letter, so a cut counted in
        // bytes would differ from the expected cut at 2000 characters.
        const std::string text = std::string("R\xc3\xa9gion ").append(5 * 1024 * 1024, 'x'); // "Région xxx…"
        const QStringList keys = path.split(QLatin1Char('/'));
        ordered_json json = ordered_json::object();
        ordered_json *at = &json;
        // Walks every key but the last and creates each object on the way. links and files become
        // one-element arrays whose only object takes the next key.
        for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
            at = &(*at)[keys[i].toStdString()];
            if (keys[i] == QLatin1String("links") || keys[i] == QLatin1String("files")) {
                *at = ordered_json::array({ordered_json::object()});
                at = &(*at)[0];
            }
        }
        (*at)[keys.last().toStdString()] = text;

        const PrivateTourContentModel content = PrivateTourContentModel::fromJson(json);
        const PrivateContentModel &c = content.privateContent;
        // Picks the member the path filled. QList::value gives an empty item for a missing index,
        // so a list read wrongly compares as empty text instead of crashing.
        const QString read = path == QLatin1String("booking_number")              ? content.bookingNumber
                             : path == QLatin1String("tour/title")                ? content.tour.title
                             : path == QLatin1String("private_content/title")     ? c.title.value_or(QString())
                             : path == QLatin1String("private_content/map")       ? c.map.value_or(QString())
                             : path == QLatin1String("private_content/description") ? c.description.value_or(QString())
                             : path.contains(QLatin1String("/links/"))            ? (path.endsWith(QLatin1String("label")) ? c.links.value(0).label : c.links.value(0).url)
                             : path.endsWith(QLatin1String("name"))               ? c.files.value(0).name
                             : path.endsWith(QLatin1String("type"))               ? c.files.value(0).type
                                                                                  : c.files.value(0).url;
        const QString whole = QString::fromStdString(text);
        // A shortened text is its first 2000 characters followed by a single ellipsis character. A
        // whole text must equal what was written.
        if (shortened)
            QCOMPARE(read, whole.left(2000) + QChar(0x2026));
        else
            QCOMPARE(read, whole);
    }

    void hasContent_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");

        QTest::newRow("nothing") << "{}" << false;
        // Empty texts and empty lists count as no content, while a title of blanks, an empty link
        // object or a single file each count as content.
        QTest::newRow("empty texts and lists") << R"({"title": "", "description": "", "map": "", "links": [], "files": []})" << false;
        QTest::newRow("only a file") << R"({"files": [{"name": "a"}]})" << true;
        QTest::newRow("only a link") << R"({"links": [{}]})" << true;
        QTest::newRow("only a map") << R"({"map": "46.5, 8.1"})" << true;
        QTest::newRow("a title of blanks") << R"({"title": "  "})" << true;
        QTest::newRow("a description") << R"({"description": "<p></p>"})" << true;
    }

    void hasContent()
    {
        QFETCH(QString, json);
        QFETCH(bool, expected);
        QCOMPARE(PrivateContentModel::fromJson(parse(json)).hasContent(), expected);
    }

    void sizeFormatted_data()
    {
        QTest::addColumn<qint64>("size"); // -1: none
        QTest::addColumn<QString>("expected");

        // A file with no size shows Unknown size.
        QTest::newRow("none") << qint64(-1) << "Unknown size";
        QTest::newRow("0") << qint64(0) << "0 B";
        // Below 1024 the size is shown in bytes without decimals. From 1024 it is shown in KB, and
        // from 1048576 in MB, with one decimal.
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        // 1048575 bytes stay in KB as 1023.999…, which rounds to 1024.0 KB, because the unit is
        // chosen before rounding.
        QTest::newRow("one byte short of a megabyte") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        // 5767168 is 5.5 times 1048576.
        QTest::newRow("five and a half megabytes") << qint64(5767168) << "5.5 MB";
    }

    void sizeFormatted()
    {
        QFETCH(qint64, size);
        QFETCH(QString, expected);
        PrivateFileModel file;
        if (size >= 0)
            file.size = size;
        QCOMPARE(file.sizeFormatted(), expected);
    }

    void typeLabel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");

        // Types are matched in any letter case. PDF, the image types jpg, jpeg and png, gpx and
        // zip get labels; any other type is shown upper-cased, and an empty type gives an empty
        // label.
        QTest::newRow("PDF") << "PDF" << "PDF Document";
        QTest::newRow("Jpeg") << "Jpeg" << "Image";
        QTest::newRow("jpg") << "jpg" << "Image";
        QTest::newRow("png") << "PNG" << "Image";
        QTest::newRow("gpx") << "gpx" << "GPS Track";
        QTest::newRow("zip") << "Zip" << "Archive";
        QTest::newRow("mp4") << "mp4" << "MP4";
        QTest::newRow("empty") << "" << "";
    }

    void typeLabel()
    {
        QFETCH(QString, type);
        QFETCH(QString, expected);
        PrivateFileModel file;
        file.type = type;
        QCOMPARE(file.typeLabel(), expected);
    }

    void privateContentWrongTypesFailTheRead_data()
    {
        QTest::addColumn<QString>("json");

        // A file size must be a JSON integer, so a real such as 2048.0 or numeric text fails,
        // unlike booking amounts.
        QTest::newRow("size as real") << R"({"private_content": {"files": [{"size": 2048.0}]}})";
        QTest::newRow("size as text") << R"({"private_content": {"files": [{"size": "2048"}]}})";
        QTest::newRow("tour id as text") << R"({"tour": {"id": "3"}})";
        // links and files must be arrays of objects, and each container and text must have its
        // declared type.
        QTest::newRow("links as object") << R"({"private_content": {"links": {"label": "a"}}})";
        QTest::newRow("files as object") << R"({"private_content": {"files": {}}})";
        QTest::newRow("a link that is text") << R"({"private_content": {"links": ["https://x.test"]}})";
        QTest::newRow("a file that is null") << R"({"private_content": {"files": [null]}})";
        QTest::newRow("tour as list") << R"({"tour": []})";
        QTest::newRow("content as text") << R"({"private_content": "soon"})";
        QTest::newRow("booking number as number") << R"({"booking_number": 2})";
        QTest::newRow("title as boolean") << R"({"private_content": {"title": true}})";
        QTest::newRow("label as number") << R"({"private_content": {"links": [{"label": 1}]}})";
        // The data itself must be an object.
        QTest::newRow("data not an object") << R"([])";
    }

    void privateContentWrongTypesFailTheRead()
    {
        QFETCH(QString, json);
        // Every row must throw, and the exception must map to the standard message.
        QCOMPARE(failureText([&] { PrivateTourContentModel::fromJson(parse(json)); }), kUnexpected);
    }
};

QTEST_GUILESS_MAIN(TestBookingModels)
#include "tst_booking_models.moc"
