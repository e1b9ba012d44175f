// The real program against the stand-in API when the server never answers the booking: the
// progress dialog gives way to "Booking Failed" within the request's 30 s time-out (asserted:
// under 35 s from Confirm), one request went out, everything typed stays; with the server back,
// Confirm books that attempt once, under the same Idempotency-Key. Once in English with the
// pointer; once in Arabic, on a clock in America/Santiago, from the keyboard. Each row waits the
// real 30 s.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using ui_test::waitUntil;
using Json = nlohmann::ordered_json;

class TestBookingSilentServer : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    UiProbe m_probe;

    QList<RecordedRequest> bookingPosts() const { return m_stub.requests("POST", QStringLiteral("/bookings")); }
    Json storedBookings() const { return Json::parse(m_stub.storedBookings().toStdString()); }

    bool confirm(bool keyboard) { return ui_test::confirmBooking(m_probe, keyboard); }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        QVERIFY(m_stub.listen(0));
    }

    void aSilentServerEndsTheBookingInItsTimeOut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("timeZone");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("English, pointer") << "" << "" << false;
        QTest::newRow("Arabic, Santiago time, keyboard") << "ar" << "America/Santiago" << true;
    }

    void aSilentServerEndsTheBookingInItsTimeOut()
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
        UI_VERIFY(m_probe, ui_test::chooseBookingDate(m_probe, day));
        UI_VERIFY(m_probe, m_probe.click("participantsIncrease"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("participantsCount", "text", "2"));
        UI_VERIFY(m_probe, m_probe.fill("specialRequestsField", "Two e-bikes, please"));
        const QString dateShown = m_probe.text("dateText");

        // The server takes the request and never answers.
        QVERIFY(m_stub.addFaultFromJson(R"({"method":"POST","path":"/bookings","times":-1,"action":{"type":"never_reply"}})"));
        QElapsedTimer clock;
        clock.start();
        UI_VERIFY(m_probe, confirm(keyboard));
        UI_VERIFY(m_probe, m_probe.waitForObject("appErrorDialog", 60000));
        const qint64 took = clock.elapsed();
        qInfo("\"Booking Failed\" %lld ms after Confirm", took);
        QCOMPARE(m_probe.text("appErrorDialog/dialogTitle"), QStringLiteral("Booking Failed"));
        QVERIFY2(took < 35000, qPrintable(QStringLiteral("%1 ms after Confirm").arg(took)));
        QCOMPARE(bookingPosts().size(), 1);
        const QByteArray key = bookingPosts().first().header("Idempotency-Key");
        QVERIFY(!key.isEmpty());
        QCOMPARE(storedBookings().size(), before);

        // Nothing typed is lost.
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("appErrorDialog"));
        QCOMPARE(m_probe.text("nameField"), QStringLiteral("Alex Rider"));
        QCOMPARE(m_probe.text("specialRequestsField"), QStringLiteral("Two e-bikes, please"));
        QCOMPARE(m_probe.text("participantsCount"), QStringLiteral("2"));
        QCOMPARE(m_probe.text("dateText"), dateShown);

        // The server answers again: Confirm books this attempt, once, under its key.
        m_stub.clearFaults();
        UI_VERIFY(m_probe, confirm(keyboard));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingSuccessDialog", 30000));
        QCOMPARE(storedBookings().size(), before + 1);
        QCOMPARE(bookingPosts().size(), 2);
        QCOMPARE(bookingPosts().last().header("Idempotency-Key"), key);
        const Json request = storedBookings().back()["request"];
        QCOMPARE(request["number_of_participants"].get<int>(), 2);
        QCOMPARE(request["special_requirements"].get<std::string>(), std::string("Two e-bikes, please"));
        QCOMPARE(request["preferred_date"].get<std::string>(), day.toString(Qt::ISODate).toStdString());
        QCOMPARE(m_probe.text("bookingReference"),
                 QString::fromStdString(storedBookings().back()["booking_reference"].get<std::string>()));

        QVERIFY(ui_test::closeQuillfen(app, m_probe, m_x11));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TestBookingSilentServer)
#include "tst_booking_silent_server.moc"
