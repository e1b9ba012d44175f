// The real program against the stand-in API: the demo customer signs in, opens the first tour of
// the tours tab, presses "Book Now", picks a date in the calendar, 5 participants and "Premium",
// and confirms. "Booking Confirmed!" shows the stand-in's reference, the stand-in holds exactly
// one new booking with the body in order, sent once with an Idempotency-Key, and "View My Bookings"
// goes back to the tour. A second booking that the server refuses shows "Booking Failed" with its
// reason and keeps everything typed; confirming again (the same attempt, under the same key) then
// books it. The bookings tab lists the first booking after a refresh, and the second after another.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using ui_test::waitUntil;
using Json = nlohmann::ordered_json;

class TestBookingFlow : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    QTemporaryDir m_data;
    UiProbe m_probe;

    QList<RecordedRequest> bookingPosts() const { return m_stub.requests("POST", QStringLiteral("/bookings")); }

    Json storedBookings() const { return Json::parse(m_stub.storedBookings().toStdString()); }

    bool chooseDate(const QDate &day) { return ui_test::chooseBookingDate(m_probe, day); }

    // From the tours tab to the booking form of the first tour.
    bool openBookingForm()
    {
        return m_probe.click(QStringLiteral("tourCard_1")) && m_probe.waitForObject(QStringLiteral("tourDetailsPage"), 30000)
            && m_probe.click(QStringLiteral("bookNowButton")) && m_probe.waitForObject(QStringLiteral("tourBookingPage"))
            && m_probe.waitForProperty(QStringLiteral("nameField"), QStringLiteral("text"), QStringLiteral("Alex Rider"));
    }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        m_stub.setDataFile(m_data.filePath(QStringLiteral("stub.json")));
        QVERIFY(m_stub.listen(0));
        QVERIFY(ui_test::forgetStoredSession());
    }

    void bookATourFromItsDetails()
    {
        QProcess app;
        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(app, m_home.path(), m_probe, api);
        UI_VERIFY(m_probe, m_probe.connectToApp());

        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15));
        const std::size_t before = storedBookings().size();

        // The form of "Gavia Pass Classic", filled from the signed-in customer.
        UI_VERIFY(m_probe, openBookingForm());
        QCOMPARE(m_probe.text("bookingTourTitle"), QStringLiteral("Gavia Pass Classic"));
        QCOMPARE(m_probe.text("emailField"), QStringLiteral("demo@quillfen.test"));
        QCOMPARE(m_probe.text("phoneField"), QStringLiteral("+44 20 7946 0958"));
        QCOMPARE(m_probe.text("confirmButton"), QStringLiteral("Confirm Booking - $129"));

        // A date two days ahead, 5 participants, "Premium": the tour's own group price for 4-5.
        const QDate day = QDate::currentDate().addDays(2);
        UI_VERIFY(m_probe, chooseDate(day));
        QVERIFY(m_probe.property("dateText", "text").toString().endsWith(day.toString(QStringLiteral(" d, yyyy"))));
        for (int i = 0; i < 4; ++i)
            UI_VERIFY(m_probe, m_probe.click("participantsIncrease"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("participantsCount", "text", "5"));
        UI_VERIFY(m_probe, m_probe.click("packageOption_premium"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("packageOption_premium", "chosen", true));
        UI_VERIFY(m_probe, m_probe.waitForProperty("confirmButton", "text", "Confirm Booking - $797"));
        UI_VERIFY(m_probe, m_probe.click("confirmButton"));

        // "Booking Confirmed!" with the reference the stand-in gave.
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingSuccessDialog"));
        const Json stored = storedBookings();
        QCOMPARE(stored.size(), before + 1);
        const Json &booking = stored.back();
        QCOMPARE(m_probe.text("bookingReference"), QString::fromStdString(booking["booking_reference"].get<std::string>()));
        QVERIFY(m_probe.text("bookingReference").startsWith(QStringLiteral("QF-")));
        QCOMPARE(m_probe.text("bookingSuccessLine0"), QStringLiteral("Tour: Gavia Pass Classic"));
        QCOMPARE(m_probe.text("bookingSuccessLine1"), QStringLiteral("Date: ") + QLocale::system().toString(day, QStringLiteral("MMM d, yyyy")));
        QCOMPARE(m_probe.text("bookingSuccessLine2"), QStringLiteral("Participants: 5"));
        QCOMPARE(m_probe.text("bookingSuccessLine3"), QStringLiteral("Total: $796.58"));

        // One POST, with a key, and the body in order as the stand-in keeps it: the amounts as
        // computed, unrounded (the tier's 122.55 against the tour's 129).
        const QList<RecordedRequest> posts = bookingPosts();
        QCOMPARE(posts.size(), 1);
        QVERIFY(!posts[0].header("Idempotency-Key").isEmpty());
        QCOMPARE(QString::fromStdString(booking["request"].dump()),
                 QStringLiteral(R"({"tour_id":1,"preferred_date":"%1","adults":5,"children":0,"number_of_participants":5,)"
                                R"("customer_name":"Alex Rider","customer_email":"demo@quillfen.test","customer_phone":"+44 20 7946 0958",)"
                                R"("package_type":"premium","base_price":129.0,"total_amount":796.575,"discount_percentage":5.000000000000003,)"
                                R"("discount_amount":41.92500000000007,"special_requirements":null})")
                     .arg(day.toString(Qt::ISODate)));

        // "View My Bookings": back on the tour.
        UI_VERIFY(m_probe, m_probe.click("viewMyBookingsButton"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourBookingPage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("tourDetailsPage"));
        QCOMPARE(m_probe.stack().value("top").toString(), QStringLiteral("tourDetailsPage"));

        // The bookings tab, loaded when the main page was built, lists it once it is refreshed
        // (F5, like a pull from the top), with what was booked.
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourDetailsPage"));
        UI_VERIFY(m_probe, m_probe.click("tabButton1"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsPage"));
        UI_VERIFY(m_probe, m_probe.key("F5"));
        const QString firstCard = QStringLiteral("bookingCard_%1").arg(booking["id"].get<qint64>());
        UI_VERIFY(m_probe, m_probe.waitForObject(firstCard));
        const int listed = m_probe.property("bookingsList", "count").toInt();
        QCOMPARE(m_probe.text(firstCard + QStringLiteral("/statusText")), QStringLiteral("PENDING"));
        QCOMPARE(m_probe.text(firstCard + QStringLiteral("/peopleChipText")), QStringLiteral("5 people"));

        // Another booking, which the server refuses once: its reason shows and nothing typed goes.
        UI_VERIFY(m_probe, m_probe.click("tabButton0"));
        UI_VERIFY(m_probe, openBookingForm());
        UI_VERIFY(m_probe, m_probe.fill("phoneField", "+39 0342 901 234"));
        UI_VERIFY(m_probe, m_probe.fill("specialRequestsField", "Two e-bikes, please"));
        UI_VERIFY(m_probe, chooseDate(day.addDays(1)));
        m_stub.addFault({QStringLiteral("POST"), QStringLiteral("/bookings"), 1, FaultRule::Status{500}});
        UI_VERIFY(m_probe, m_probe.click("confirmButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("appErrorDialog"));
        QCOMPARE(m_probe.text("appErrorDialog/dialogTitle"), QStringLiteral("Booking Failed"));
        QCOMPARE(m_probe.text("appErrorDialog/dialogMessage"), QStringLiteral("Our servers are having trouble. Please try again later."));
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("appErrorDialog"));
        QCOMPARE(storedBookings().size(), before + 1);
        QCOMPARE(m_probe.text("phoneField"), QStringLiteral("+39 0342 901 234"));
        QCOMPARE(m_probe.text("specialRequestsField"), QStringLiteral("Two e-bikes, please"));
        QCOMPARE(m_probe.text("nameField"), QStringLiteral("Alex Rider"));
        QVERIFY(m_probe.text("dateText").endsWith(day.addDays(1).toString(QStringLiteral(" d, yyyy"))));

        // Confirming again books it: nothing changed, so it is the same attempt under the same key.
        UI_VERIFY(m_probe, m_probe.click("confirmButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingSuccessDialog"));
        QCOMPARE(storedBookings().size(), before + 2);
        const Json second = storedBookings().back()["request"];
        QCOMPARE(second["customer_phone"].get<std::string>(), std::string("+39 0342 901 234"));
        QCOMPARE(second["special_requirements"].get<std::string>(), std::string("Two e-bikes, please"));
        const QList<RecordedRequest> all = bookingPosts();
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[2].header("Idempotency-Key"), all[1].header("Idempotency-Key"));
        QVERIFY(all[1].header("Idempotency-Key") != all[0].header("Idempotency-Key"));

        // Back on the bookings tab, the list shows the new booking once it is refreshed.
        UI_VERIFY(m_probe, m_probe.click("viewMyBookingsButton"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourBookingPage"));
        // Escape reaches the details page once it is back in place, uncovered and still.
        UI_VERIFY(m_probe, m_probe.waitForObject("tourDetailsPage"));
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("tourDetailsPage"));
        UI_VERIFY(m_probe, m_probe.click("tabButton1"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsPage"));
        const QString secondCard = QStringLiteral("bookingCard_%1").arg(storedBookings().back()["id"].get<qint64>());
        QCOMPARE(m_probe.property("bookingsList", "count").toInt(), listed);
        UI_VERIFY(m_probe, m_probe.key("F5"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("bookingsList", "count", listed + 1));
        UI_VERIFY(m_probe, m_probe.waitForObject(secondCard));
        QCOMPARE(m_probe.text(secondCard + QStringLiteral("/statusText")), QStringLiteral("PENDING"));

        QVERIFY(ui_test::closeQuillfen(app, m_probe, m_x11));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TestBookingFlow)
#include "tst_booking_flow.moc"
