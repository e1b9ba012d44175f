// What a booking card shows, as tables: the status badge by status in any letter case, the party
// size, the money texts, the date in the given locale and zone, and which pricing rows appear
// with the strike-through; then the list model's rows and roles.
#include "features/bookings/data/models/booking_model.h"
#include "features/bookings/presentation/models/booking_list_model.h"
#include "features/bookings/presentation/widgets/booking_card_presenter.h"

#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <ctime>

#include <optional>

namespace {

// The fixed booking that the card tests change one field at a time. Its total of 1250.5 and its
// two people are the values pricingRows expects in every row.
BookingEntity booking()
{
    BookingEntity b;
    b.id = 1;
    b.bookingReference = QStringLiteral("QF-2026-000001");
    b.tourTitle = QStringLiteral("Dolomites Crossing");
    b.bookingDate = IsoDateTime::day(QDate(2025, 3, 5));
    b.numberOfPeople = 2;
    b.totalAmount = 1250.5;
    b.createdAt = IsoDateTime::instant(QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    return b;
}

using OptionalAmount = std::optional<double>;
using OptionalText = std::optional<QString>;

} // namespace

// Lets the optional amount and text types be columns of a test table.
Q_DECLARE_METATYPE(OptionalAmount)
Q_DECLARE_METATYPE(OptionalText)

class TestBookingCard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Local time behind UTC, so that a UTC value's own day and the local day differ.
        qputenv("TZ", "America/New_York");
        // tzset makes the C library read the new TZ. The check that follows stops the run early if
        // the zone did not take effect, because the date rows rely on local time being behind UTC:
        // half an hour after a UTC midnight is still the previous day locally, five hours behind.
        tzset();
        QCOMPARE(QDateTime(QDate(2025, 1, 1), QTime(0, 30), Qt::UTC).toLocalTime().date(), QDate(2024, 12, 31));
    }

    void statusBadge_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        // Only the three known statuses, matched whatever their letter case, get their own colour
        // and icon. The label is the status upper-cased as written.
        QTest::newRow("confirmed") << "confirmed" << "CONFIRMED" << booking_card::kConfirmed << "check_circle";
        QTest::newRow("Confirmed, capital C") << "Confirmed" << "CONFIRMED" << booking_card::kConfirmed << "check_circle";
        QTest::newRow("pending") << "pending" << "PENDING" << booking_card::kPending << "schedule";
        QTest::newRow("PENDING") << "PENDING" << "PENDING" << booking_card::kPending << "schedule";
        QTest::newRow("cancelled") << "cancelled" << "CANCELLED" << booking_card::kCancelled << "cancel";
        // A status matches only when spelled exactly, letter case aside. Canceled with one l, an
        // empty status and one with a leading blank all fall to the other colour and the info
        // icon, and the blank survives into the label.
        QTest::newRow("canceled, one l") << "canceled" << "CANCELED" << booking_card::kOtherStatus << "info";
        QTest::newRow("completed") << "completed" << "COMPLETED" << booking_card::kOtherStatus << "info";
        QTest::newRow("empty") << "" << "" << booking_card::kOtherStatus << "info";
        QTest::newRow("padded") << " confirmed" << " CONFIRMED" << booking_card::kOtherStatus << "info";
    }

    void statusBadge()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        BookingEntity b = booking();
        b.status = status;
        const BookingCardView view = booking_card::present(b);
        QCOMPARE(view.statusLabel, label);
        QCOMPARE(view.statusColor, color);
        QCOMPARE(view.statusIcon, icon);
    }

    void colours()
    {
        // Pins the four colour constants to fixed values, so the badge rows, which compare against
        // the constants, also check the colours themselves.
        QCOMPARE(booking_card::kConfirmed, QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(booking_card::kPending, QColor(0xFF, 0x98, 0x00));
        QCOMPARE(booking_card::kCancelled, QColor(0xF4, 0x43, 0x36));
        QCOMPARE(booking_card::kOtherStatus, QColor(0x9E, 0x9E, 0x9E));
    }

    void people_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("row");
        // Only a count of 1 takes the singular; 0 and every other count read as people. The second
        // text is a fixed sign followed by the bare count.
        QTest::newRow("0") << 0 << "0 people" << "\u00d70";
        QTest::newRow("1") << 1 << "1 person" << "\u00d71";
        QTest::newRow("2") << 2 << "2 people" << "\u00d72";
        QTest::newRow("12") << 12 << "12 people" << "\u00d712";
    }

    void people()
    {
        QFETCH(int, count);
        QFETCH(QString, chip);
        QFETCH(QString, row);
        BookingEntity b = booking();
        b.numberOfPeople = count;
        const BookingCardView view = booking_card::present(b);
        QCOMPARE(view.peopleText, chip);
        QCOMPARE(view.peopleCountText, row);
    }

    void texts()
    {
        // An explicit en_US locale fixes the month name and the order of the date's parts, so the
        // texts can be compared exactly.
        const BookingCardView view = booking_card::present(booking(), QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(view.title, QStringLiteral("Dolomites Crossing"));
        QCOMPARE(view.referenceText, QStringLiteral("Ref: QF-2026-000001"));
        QCOMPARE(view.dateText, QStringLiteral("Mar 5, 2025"));
        QCOMPARE(view.totalChipText, QStringLiteral("$1250.50 Total"));
        QCOMPARE(view.totalText, QStringLiteral("$1250.50"));
        QCOMPARE(view.bookingId, 1);

        BookingEntity b = booking();
        // An empty reference still keeps the Ref: prefix, and a zero total still prints with two
        // decimals.
        b.bookingReference.clear();
        b.totalAmount = 0.0;
        const BookingCardView bare = booking_card::present(b, QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(bare.referenceText, QStringLiteral("Ref: "));
        QCOMPARE(bare.totalChipText, QStringLiteral("$0.00 Total"));
    }

    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Amounts have no thousands grouping and always two decimals. 0.125 is exact in binary and
        // rounds up to 0.13, while 1.005 is stored slightly below and rounds down to 1.00.
        QTest::newRow("1250.5") << 1250.5 << "$1250.50";
        QTest::newRow("no grouping") << 1234567.0 << "$1234567.00";
        QTest::newRow("half up") << 0.125 << "$0.13";
        QTest::newRow("binary just below half") << 1.005 << "$1.00";
        QTest::newRow("whole") << 4394.0 << "$4394.00";
    }

    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        BookingEntity b = booking();
        b.totalAmount = amount;
        // Called without a locale, so the money texts are checked with the default locale
        // argument.
        QCOMPARE(booking_card::present(b).totalText, text);
    }

    void dateFollowsTheLocaleAndTheValuesOwnZone_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // The month name follows the locale, while the order of month, day and year stays the
        // same, as the fr_FR row shows.
        QTest::newRow("en_US") << QDateTime(QDate(2025, 3, 5), QTime(0, 0)) << "en_US" << "Mar 5, 2025";
        QTest::newRow("fr_FR") << QDateTime(QDate(2025, 3, 5), QTime(0, 0)) << "fr_FR" << "mars 5, 2025";
        // A UTC value shows its own UTC day. At 00:30 UTC the local clock, five hours behind, is
        // still on the previous day, yet the UTC day is shown. A local value late in the evening
        // keeps its local day.
        QTest::newRow("a UTC time shows its UTC day")
            << QDateTime(QDate(2025, 12, 31), QTime(23, 30), Qt::UTC) << "en_US" << "Dec 31, 2025";
        QTest::newRow("a UTC time whose local day is the day before")
            << QDateTime(QDate(2025, 1, 1), QTime(0, 30), Qt::UTC) << "en_US" << "Jan 1, 2025";
        QTest::newRow("a local time late in the day")
            << QDateTime(QDate(2025, 1, 1), QTime(23, 30)) << "en_US" << "Jan 1, 2025";
    }

    void dateFollowsTheLocaleAndTheValuesOwnZone()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        BookingEntity b = booking();
        b.bookingDate = IsoDateTime::instant(date);
        QCOMPARE(booking_card::present(b, QLocale(locale)).dateText, text);
    }

    // A booking date read where the local clock jumps over midnight that day, or over the whole
    // day, still shows that day.
    void aDateReadOnTheDayTheClockJumpsShowsThatDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("Santiago") << QByteArray("America/Santiago") << R"({"id": 1, "booking_date": "2025-09-07"})" << "Sep 7, 2025";
        QTest::newRow("Havana") << QByteArray("America/Havana") << R"({"id": 1, "preferred_date": "2025-03-09"})" << "Mar 9, 2025";
        // Both clocks skipped the whole day (they moved across the date line): it has no local time.
        QTest::newRow("Kiritimati, a day the clock skipped")
            << QByteArray("Pacific/Kiritimati") << R"({"id": 1, "booking_date": "1994-12-31"})" << "Dec 31, 1994";
        QTest::newRow("Apia, a day the clock skipped")
            << QByteArray("Pacific/Apia") << R"({"id": 1, "preferred_date": "2011-12-30"})" << "Dec 30, 2011";
        QTest::newRow("Apia, a time on the day the clock skipped")
            << QByteArray("Pacific/Apia") << R"({"id": 1, "booking_date": "2011-12-30T10:00:00"})" << "Dec 30, 2011";
        QTest::newRow("last moment of the day") << QByteArray("America/New_York")
                                                << R"({"id": 1, "booking_date": "2025-03-08T23:59:59.9996"})" << "Mar 8, 2025";
        // Lower case as RFC 3339 allows, and a leap second: the day written, not today.
        QTest::newRow("lower-case t and z") << QByteArray("America/New_York")
                                            << R"({"id": 1, "booking_date": "2027-03-14t09:30:00z"})" << "Mar 14, 2027";
        QTest::newRow("lower-case t and z, east of UTC") << QByteArray("Asia/Tokyo")
                                                         << R"({"id": 1, "booking_date": "2027-03-14t09:30:00z"})" << "Mar 14, 2027";
        QTest::newRow("a leap second") << QByteArray("Pacific/Kiritimati")
                                       << R"({"id": 1, "booking_date": "2016-12-31T23:59:60Z"})" << "Dec 31, 2016";
    }

    void aDateReadOnTheDayTheClockJumpsShowsThatDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, json);
        QFETCH(QString, text);
        // The zone is set per row before reading, because both the reader and the card depend on
        // it.
        qputenv("TZ", zone);
        tzset();
        // Reads from JSON instead of building the value, so the test covers both the reader's
        // handling of a day without a local midnight, or a day the clock skipped, and the card's.
        const BookingModel b = BookingModel::fromJson(nlohmann::ordered_json::parse(json.toStdString()));
        const QString shown = booking_card::present(b, QLocale(QLocale::English, QLocale::UnitedStates)).dateText;
        // The default zone is put back before the comparison, because a failing QCOMPARE returns
        // from the function and would otherwise leave this row's zone in force for the rest of the
        // run.
        qputenv("TZ", "America/New_York");
        tzset();
        QCOMPARE(shown, text);
    }

    void pricingRows_data()
    {
        QTest::addColumn<OptionalAmount>("basePrice");
        QTest::addColumn<OptionalAmount>("discount");
        QTest::addColumn<OptionalText>("package");
        // Shown rows: B base price, b base price struck, P package, S savings; the people row and
        // the total row show in every panel.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("packageText");

        // In the rows column, - means no pricing panel at all, while an empty text means a panel
        // that shows none of the optional rows.
        QTest::newRow("nothing: no panel") << OptionalAmount() << OptionalAmount() << OptionalText() << "-" << "";
        QTest::newRow("standard only: heading, people, total")
            << OptionalAmount() << OptionalAmount() << OptionalText("standard") << "" << "";
        // The standard package, in any letter case, opens the panel but shows no package tag. Any
        // other text, even an empty one, shows a tag in capitals.
        QTest::newRow("Standard in capitals is still standard")
            << OptionalAmount() << OptionalAmount() << OptionalText("Standard") << "" << "";
        QTest::newRow("premium shows its tag")
            << OptionalAmount() << OptionalAmount() << OptionalText("premium") << "P" << "PREMIUM";
        QTest::newRow("empty package text shows an empty tag")
            << OptionalAmount() << OptionalAmount() << OptionalText("") << "P" << "";
        QTest::newRow("discount 0: neither savings nor strike")
            << OptionalAmount(300.0) << OptionalAmount(0.0) << OptionalText() << "B" << "";
        // The base price is struck and the savings row shown only when the discount is above zero.
        // A zero or negative discount leaves the base price plain and shows no savings row.
        QTest::newRow("discount 45 on 300: struck and savings")
            << OptionalAmount(300.0) << OptionalAmount(45.0) << OptionalText() << "bS" << "";
        QTest::newRow("a discount alone opens the panel")
            << OptionalAmount() << OptionalAmount(45.0) << OptionalText() << "S" << "";
        // A zero discount with nothing else still opens the panel, so a present discount opens it
        // whatever its value.
        QTest::newRow("a zero discount alone opens an empty panel")
            << OptionalAmount() << OptionalAmount(0.0) << OptionalText() << "" << "";
        QTest::newRow("a negative discount is no saving")
            << OptionalAmount(300.0) << OptionalAmount(-5.0) << OptionalText() << "B" << "";
        // Here the discount exceeds the base price, and the price is still struck and the savings
        // shown.
        QTest::newRow("everything, vip")
            << OptionalAmount(39.0) << OptionalAmount(74.88) << OptionalText("vip") << "bPS" << "VIP";
    }

    void pricingRows()
    {
        QFETCH(OptionalAmount, basePrice);
        QFETCH(OptionalAmount, discount);
        QFETCH(OptionalText, package);
        QFETCH(QString, rows);
        QFETCH(QString, packageText);
        BookingEntity b = booking();
        b.basePrice = basePrice;
        b.discountAmount = discount;
        b.packageType = package;
        const BookingCardView view = booking_card::present(b);

        QCOMPARE(view.showsPricing, rows != QLatin1String("-"));
        QString shown;
        // Builds one letter per shown row in a fixed order, so the whole set of flags is compared
        // at once. A struck base price that is not shown fails at once.
        if (view.showsBasePrice)
            shown += view.basePriceStruck ? QLatin1Char('b') : QLatin1Char('B');
        else
            QVERIFY(!view.basePriceStruck);
        if (view.showsPackage)
            shown += QLatin1Char('P');
        if (view.showsSavings)
            shown += QLatin1Char('S');
        QCOMPARE(shown, rows == QLatin1String("-") ? QString() : rows);
        QCOMPARE(view.packageText, packageText);
        // The people row and the total row do not depend on the pricing members, so every row must
        // show the fixture's two people and its total.
        QCOMPARE(view.peopleCountText, QStringLiteral("\u00d72"));
        QCOMPARE(view.totalText, QStringLiteral("$1250.50"));
    }

    void pricingAmounts()
    {
        BookingEntity b = booking();
        b.basePrice = 300.0;
        b.discountAmount = 45.0;
        const BookingCardView view = booking_card::present(b);
        QCOMPARE(view.basePriceText, QStringLiteral("$300.00"));
        // Savings are written as a minus sign before the money text. A discount a few units in the
        // last place above 74.88 still comes out as -$74.88.
        QCOMPARE(view.savingsText, QStringLiteral("-$45.00"));
        b.discountAmount = 74.88000000000005;
        QCOMPARE(booking_card::present(b).savingsText, QStringLiteral("-$74.88"));
    }

    void imageAndPrivateAccess()
    {
        BookingEntity b = booking();
        BookingCardView view = booking_card::present(b);
        // With no image the url is empty and hasImage is false; both follow the tourImage member.
        QVERIFY(!view.hasImage);
        QVERIFY(view.imageUrl.isEmpty());
        QVERIFY(!view.hasPrivateAccess);
        b.tourImage = QStringLiteral("http://127.0.0.1/media/tours/19.png");
        b.hasPrivateAccess = true;
        view = booking_card::present(b);
        QVERIFY(view.hasImage);
        QCOMPARE(view.imageUrl, QStringLiteral("http://127.0.0.1/media/tours/19.png"));
        QVERIFY(view.hasPrivateAccess);
    }

    void listModelRowsFollowTheBookings()
    {
        BookingListModel model;
        // Counts countChanged emissions: one per reset and one per clear, three in all by the end
        // of the test.
        QSignalSpy counts(&model, &BookingListModel::countChanged);
        BookingEntity first = booking();
        first.status = QStringLiteral("Confirmed");
        first.basePrice = 300.0;
        first.discountAmount = 45.0;
        BookingEntity second = booking();
        second.id = Q_INT64_C(9007199254740993); // past 2^53: QML gets it as text, whole
        second.numberOfPeople = 1;
        second.hasPrivateAccess = true;
        model.reset({first, second});
        QCOMPARE(model.count(), 2);
        QCOMPARE(counts.size(), 1);

        const QHash<int, QByteArray> roles = model.roleNames();
        auto value = [&](int row, const char *name) {
            // Looks up a role's number by its name. QHash::key gives 0 for a name it lacks, so the
            // loop further down checks that each needed name exists.
            return model.data(model.index(row), roles.key(name));
        };
        QCOMPARE(value(0, "bookingId").toString(), QStringLiteral("1"));
        // The id is handed over as a QString, not as a number, so a value past 2^53 keeps every
        // digit.
        QCOMPARE(value(1, "bookingId").typeId(), QMetaType::QString);
        QCOMPARE(value(1, "bookingId").toString(), QStringLiteral("9007199254740993"));
        QCOMPARE(value(0, "statusLabel").toString(), QStringLiteral("CONFIRMED"));
        QCOMPARE(value(0, "statusColor").value<QColor>(), booking_card::kConfirmed);
        QCOMPARE(value(0, "basePriceStruck").toBool(), true);
        QCOMPARE(value(0, "savingsText").toString(), QStringLiteral("-$45.00"));
        QCOMPARE(value(1, "peopleText").toString(), QStringLiteral("1 person"));
        QCOMPARE(value(1, "hasPrivateAccess").toBool(), true);
        QCOMPARE(value(1, "showsPricing").toBool(), false);
        // Row 2 lies past the two rows, and asking for it gives an invalid QVariant.
        QVERIFY(!model.data(model.index(2), roles.key("title")).isValid());

        // Every role the card needs has a name.
        for (const char *name : {"hasImage", "imageUrl", "statusIcon", "title", "referenceText", "dateText", "totalChipText",
                                 "showsBasePrice", "basePriceText", "showsPackage", "packageText", "peopleCountText",
                                 "showsSavings", "totalText"})
            QVERIFY2(roles.values().contains(name), name);

        // A reset replaces all rows rather than appending: the count drops to one, and row 0 is
        // now the booking with the large id.
        model.reset({second});
        QCOMPARE(model.count(), 1);
        QCOMPARE(value(0, "bookingId").toString(), QStringLiteral("9007199254740993"));
        model.clear();
        QCOMPARE(model.count(), 0);
        QCOMPARE(counts.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestBookingCard)
#include "tst_booking_card.moc"
