// The real program against the stand-in API: the demo customer signs in, the bookings tab shows
// the seed bookings, a booking's private page opens and a press on a file row hands the file's
// address to the desktop's opener; back on the list, a booking made meanwhile through the API shows
// after a refresh.
//
// The desktop's opener is watched through the environment only: the program runs with a folder of
// the test's own first on its PATH, holding an `xdg-open` that notes what it was asked to open.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui_test::waitUntil;

class TestBookingsFlow : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    QTemporaryDir m_bin;
    UiProbe m_probe;

    QString openedLog() const { return m_bin.filePath(QStringLiteral("opened.txt")); }

    // What the desktop's opener was asked to open, one address a line.
    QStringList opened() const
    {
        QFile log(openedLog());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // An opener that opens nothing and notes the address it was given.
    bool installRecordingOpener()
    {
        QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + openedLog().toUtf8() + "'\n");
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    int requestsFor(const QString &path) const
    {
        int n = 0;
        for (const RecordedRequest &r : m_stub.requests())
            n += r.method == "GET" && r.path == path;
        return n;
    }

    // A booking of the demo customer made through POST /bookings with a token of its own; its id.
    qint64 bookThroughTheApi()
    {
        QJsonObject body{
            {"tour_id", 1},
            {"preferred_date", QDate::currentDate().addDays(45).toString(Qt::ISODate)},
            {"adults", 3},
            {"children", 0},
            {"number_of_participants", 3},
            {"customer_name", "Alex Rider"},
            {"customer_email", "demo@quillfen.test"},
            {"customer_phone", "+44 20 7946 0958"},
            {"package_type", "standard"},
            {"base_price", 129.0},
            {"total_amount", 367.65},
            {"discount_percentage", 5.0},
            {"discount_amount", 19.35},
            {"special_requirements", QJsonValue()},
        };
        QNetworkRequest request(QUrl(m_stub.baseUrl().toString() + QStringLiteral("/bookings")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("Authorization", "Bearer " + m_stub.issueToken(QStringLiteral("demo@quillfen.test")).toUtf8());
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        if (!waitUntil([&] { return reply->isFinished(); }, 20000))
            return 0;
        const QJsonObject created = QJsonDocument::fromJson(reply->readAll()).object();
        return created.value("data").toObject().value("booking").toObject().value("id").toInteger();
    }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        QVERIFY(m_stub.listen(0));
        QVERIFY(installRecordingOpener());
        QVERIFY(ui_test::forgetStoredSession());
    }

    void cleanupTestCase()
    {
        // The next program to start finds no session of ours.
        if (qEnvironmentVariableIsSet("QUILLFEN_PRIVATE_KEYRING"))
            ui_test::forgetStoredSession();
    }

    void bookingsPrivatePageAndRefresh()
    {
        QProcess app;
        QProcessEnvironment env;
        env.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        env.insert("PATH", m_bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        ui_test::startQuillfen(app, m_home.path(), m_probe, env);
        UI_VERIFY(m_probe, m_probe.connectToApp());

        // Sign in.
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));

        // The bookings tab: the six seed bookings, newest first.
        UI_VERIFY(m_probe, m_probe.click("tabButton1"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsPage"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("bookingsList", "count", 6));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingCard_5"));
        QCOMPARE(m_probe.text("bookingCard_5/referenceText"), QStringLiteral("Ref: QF-2026-000005"));
        QCOMPARE(requestsFor(QStringLiteral("/bookings")), 1);

        // A private page: booking 1 is the third card; the press loads the content.
        UI_VERIFY(m_probe, m_probe.scrollToIndex("bookingsList", 2));
        UI_VERIFY(m_probe, m_probe.click("bookingCard_1/viewPrivateContentButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("privateTourContentPage"));
        QCOMPARE(requestsFor(QStringLiteral("/bookings/1/private-content")), 1);
        QCOMPARE(m_probe.text("privateBookingNumber"), QStringLiteral("Booking: QF-2026-000001"));
        QCOMPARE(m_probe.popups(), QStringList());

        // A file row: the desktop's opener receives the stand-in's address of the file.
        UI_VERIFY(m_probe, m_probe.click("fileRow0"));
        const QString file = m_stub.baseUrl().toString() + QStringLiteral("/media/private/dolomites-ride-notes.pdf");
        QVERIFY2(waitUntil([&] { return !opened().isEmpty(); }, 20000), "the opener was not asked to open anything");
        QCOMPARE(opened(), QStringList{file});
        // The program hands the address on; it fetches nothing itself.
        QCOMPARE(requestsFor(QStringLiteral("/media/private/dolomites-ride-notes.pdf")), 0);

        // Back to the list as it was, without a new load.
        UI_VERIFY(m_probe, m_probe.click("backButton"));
        UI_VERIFY(m_probe, m_probe.waitForGone("privateTourContentPage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsPage"));
        QCOMPARE(m_probe.stack().value("top").toString(), QStringLiteral("mainPage"));
        QCOMPARE(m_probe.property("bookingsList", "count").toInt(), 6);
        QCOMPARE(requestsFor(QStringLiteral("/bookings")), 1);

        // A booking made elsewhere shows once the list is refreshed (F5, like a pull from the top).
        const qint64 id = bookThroughTheApi();
        QVERIFY(id > 0);
        QCOMPARE(m_probe.property("bookingsList", "count").toInt(), 6);
        UI_VERIFY(m_probe, m_probe.key("F5"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("bookingsList", "count", 7));
        QCOMPARE(requestsFor(QStringLiteral("/bookings")), 2);
        const QString card = QStringLiteral("bookingCard_%1").arg(id);
        UI_VERIFY(m_probe, m_probe.waitForObject(card));
        QCOMPARE(m_probe.text(card + QStringLiteral("/statusText")), QStringLiteral("PENDING"));
        QCOMPARE(m_probe.text(card + QStringLiteral("/peopleChipText")), QStringLiteral("3 people"));
        QCOMPARE(m_probe.text(card + QStringLiteral("/totalChipText")), QStringLiteral("$367.65 Total"));

        QVERIFY(ui_test::closeQuillfen(app, m_probe, m_x11));
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_MAIN(TestBookingsFlow)
#include "tst_bookings_flow.moc"
