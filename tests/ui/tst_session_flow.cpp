// The real program against the stand-in API: a first start goes through the splash and the
// onboarding to the sign-in page, the demo customer signs in and reaches the main page; the next
// start passes the splash and lands on the main page without typing anything.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using ui_test::waitUntil;

class TestSessionFlow : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    UiProbe m_probe;

    void startApp(QProcess &app)
    {
        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(app, m_home.path(), m_probe, api);
    }

    int signInRequests() const
    {
        int n = 0;
        for (const RecordedRequest &r : m_stub.requests())
            n += r.method == "POST" && r.path == QLatin1String("/auth/login");
        return n;
    }

    QStringList screens()
    {
        QStringList names;
        for (const QJsonValue &v : m_probe.stack().value("items").toArray())
            names.append(v.toString());
        return names;
    }

    void closeAndExpectCleanExit(QProcess &app)
    {
        const quint32 window = m_probe.windowId();
        QVERIFY(window);
        m_x11.requestClose(window);
        QVERIFY(waitUntil([&] { return app.state() == QProcess::NotRunning; }, 10000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        if (const char *why = ui_test::whyItCannotRunHere(m_x11))
            QSKIP(why);
        QVERIFY2(ui_test::hasXdotool(), "xdotool is not installed (scripts/setup.sh installs it)");
        QVERIFY(m_stub.listen(0));
        // Start signed out.
        QVERIFY(ui_test::forgetStoredSession());
    }

    void firstStartThenReturningCustomer()
    {
        QProcess app;
        startApp(app);
        UI_VERIFY(m_probe, m_probe.connectToApp());

        // Splash, then the onboarding; "Skip" leads to the sign-in page.
        UI_VERIFY(m_probe, m_probe.waitForObject("splashPage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("onboardingPage", 30000));
        UI_VERIFY(m_probe, m_probe.click("skipButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("loginPage"));
        QCOMPARE(screens(), QStringList{"loginPage"});

        UI_VERIFY(m_probe, m_probe.fill("loginPage/emailField", "demo@quillfen.test"));
        UI_VERIFY(m_probe, m_probe.fill("loginPage/passwordField", "Demo-ride-2026"));
        QCOMPARE(signInRequests(), 0);
        UI_VERIFY(m_probe, m_probe.click("signInButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("mainPage"));
        QCOMPARE(screens(), QStringList{"mainPage"});
        QCOMPARE(m_probe.popups(), QStringList());
        QCOMPARE(signInRequests(), 1);
        closeAndExpectCleanExit(app);

        // The next start: splash, then the main page, with no sign-in request.
        m_stub.clearRequests();
        QProcess again;
        startApp(again);
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, m_probe.waitForObject("mainPage", 30000));
        QCOMPARE(screens(), QStringList{"mainPage"});
        QCOMPARE(signInRequests(), 0);
        closeAndExpectCleanExit(again);
    }
};

QTEST_GUILESS_MAIN(TestSessionFlow)
#include "tst_session_flow.moc"
