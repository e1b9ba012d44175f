// The real program against the stand-in API when the connection drops in the middle of the
// booking's reply (the stand-in has made the booking by then). Dropped once: the customer sees
// "Booking Confirmed!" with the reference of the one booking the server holds. Dropped every
// time: "Booking Failed", everything typed stays, the server holds the one booking of that
// attempt; with the connection back, Confirm shows "Booking Confirmed!" for that same booking and
// nothing is booked twice: every request of one attempt carries one Idempotency-Key, a new
// attempt a new one. Once in English; once in Arabic, on a clock in America/Santiago, with
// Confirm pressed from the keyboard.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using ui_test::waitUntil;
using Json = nlohmann::ordered_json;

class TestBookingRetry : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    UiProbe m_probe;

    QList<RecordedRequest> bookingPosts() const { return m_stub.requests("POST", QStringLiteral("/bookings")); }

    // The keys the booking requests carried, from the `from`-th request on.
    QSet<QByteArray> keysFrom(qsizetype from) const
    {
        QSet<QByteArray> keys;
        const QList<RecordedRequest> posts = bookingPosts();
        for (qsizetype i = from; i < posts.size(); ++i)
            keys.insert(posts[i].header("Idempotency-Key"));
        return keys;
    }

    Json storedBookings() const { return Json::parse(m_stub.storedBookings().toStdString()); }

    QString newestReference() const
    {
        const Json stored = storedBookings();
        return stored.empty() ? QString() : QString::fromStdString(stored.back()["booking_reference"].get<std::string>());
    }

    bool chooseDate(const QDate &day) { return ui_test::chooseBookingDate(m_probe, day); }

    bool confirm(bool keyboard) { return ui_test::confirmBooking(m_probe, keyboard); }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        QVERIFY(m_stub.listen(0));
    }

    void aDroppedReplyNeverBooksTwice_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("timeZone");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("English") << "" << "" << false;
        QTest::newRow("Arabic, Santiago time, keyboard") << "ar" << "America/Santiago" << true;
    }

    void aDroppedReplyNeverBooksTwice()
    {
        QFETCH(QString, language);
        QFETCH(QString, timeZone);
        QFETCH(bool, keyboard);
        m_stub.reset();
        QVERIFY(ui_test::forgetStoredSession());

        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(ui_test::writeLanguage(home.path(), language));
        QProcess app;
        QProcessEnvironment env;
        env.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        if (!timeZone.isEmpty())
            env.insert("TZ", timeZone);
        ui_test::startQuillfen(app, home.path(), m_probe, env);
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15));
        const std::size_t before = storedBookings().size();

        // The form of the first tour, filled from the signed-in customer, a date three days ahead.
        UI_VERIFY(m_probe, ui_test::openFirstTourBookingForm(m_probe));
        const QDate day = QDate::currentDate().addDays(3);
        UI_VERIFY(m_probe, chooseDate(day));

        // The reply is cut once: the app asks again under the same key and shows the booking.
        QVERIFY(m_stub.addFaultFromJson(R"({"method":"POST","path":"/bookings","times":1,"action":{"type":"close_mid_reply"}})"));
        UI_VERIFY(m_probe, confirm(keyboard));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingSuccessDialog", 30000));
        QCOMPARE(m_probe.text("bookingSuccessTitle"), QStringLiteral("Booking Confirmed!"));
        QCOMPARE(storedBookings().size(), before + 1);
        QCOMPARE(m_probe.text("bookingReference"), newestReference());
        QVERIFY(bookingPosts().size() >= 2);
        QCOMPARE(keysFrom(0).size(), 1);
        m_stub.clearFaults();

        // Dismissed, the form stays; a second booking for one more participant, whose reply is
        // cut every time: "Booking Failed" after the app's own tries, yet the server made it.
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("bookingSuccessDialog"));
        UI_VERIFY(m_probe, m_probe.click("participantsIncrease"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("participantsCount", "text", "2"));
        UI_VERIFY(m_probe, m_probe.fill("specialRequestsField", "Two e-bikes, please"));
        const qsizetype secondAttempt = bookingPosts().size();
        QVERIFY(m_stub.addFaultFromJson(R"({"method":"POST","path":"/bookings","times":-1,"action":{"type":"close_mid_reply"}})"));
        UI_VERIFY(m_probe, confirm(keyboard));
        UI_VERIFY(m_probe, m_probe.waitForObject("appErrorDialog", 60000));
        QCOMPARE(m_probe.text("appErrorDialog/dialogTitle"), QStringLiteral("Booking Failed"));
        QVERIFY(bookingPosts().size() - secondAttempt >= 2);
        const QSet<QByteArray> secondKeys = keysFrom(secondAttempt);
        QCOMPARE(secondKeys.size(), 1);
        QVERIFY(!keysFrom(0).contains(QByteArray()));
        QVERIFY(!QSet<QByteArray>(keysFrom(0)).subtract(secondKeys).isEmpty()); // the first attempt had its own key
        QCOMPARE(storedBookings().size(), before + 2);
        const QString madeAnyway = newestReference();

        // Nothing typed is lost.
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("appErrorDialog"));
        QCOMPARE(m_probe.text("nameField"), QStringLiteral("Alex Rider"));
        QCOMPARE(m_probe.text("specialRequestsField"), QStringLiteral("Two e-bikes, please"));
        QCOMPARE(m_probe.text("participantsCount"), QStringLiteral("2"));
        QVERIFY(!m_probe.text("dateText").isEmpty());

        // The connection holds again: Confirm gives the booking made for this attempt, not a new one.
        m_stub.clearFaults();
        UI_VERIFY(m_probe, confirm(keyboard));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingSuccessDialog", 30000));
        QCOMPARE(m_probe.text("bookingReference"), madeAnyway);
        QCOMPARE(storedBookings().size(), before + 2);
        QCOMPARE(keysFrom(secondAttempt), secondKeys);
        const Json request = storedBookings().back()["request"];
        QCOMPARE(request["number_of_participants"].get<int>(), 2);
        QCOMPARE(request["special_requirements"].get<std::string>(), std::string("Two e-bikes, please"));
        QCOMPARE(request["preferred_date"].get<std::string>(), day.toString(Qt::ISODate).toStdString());

        QVERIFY(ui_test::closeQuillfen(app, m_probe, m_x11));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TestBookingRetry)
#include "tst_booking_retry.moc"
