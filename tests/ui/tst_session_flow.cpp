// The real program against the stand-in API: a first start goes through the splash and the
// onboarding to the sign-in page, the demo customer signs in and reaches the main page; the next
// start passes the splash and lands on the main page without typing anything. Escape leaves the
// registration page for the sign-in page. A sign-out whose request the server never answers is
// asked for once, and its end leaves the next session alone. A session the server no longer
// accepts ends on the sign-in page, with the keychain emptied.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

    void startApp(QProcess &app) { startApp(app, m_home.path()); }

    void startApp(QProcess &app, const QString &home)
    {
        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(app, home, m_probe, api);
    }

    QList<RecordedRequest> signOutRequests() const { return m_stub.requests("POST", QStringLiteral("/auth/logout")); }

    int signInRequests() const
    {
        int n = 0;
        for (const RecordedRequest &r : m_stub.requests())
            n += r.method == "POST" && r.path == QLatin1String("/auth/login");
        return n;
    }

    // From the profile tab's button in the bottom bar to "Logout" with Tab alone: the card, the
    // seven menu rows, then "Logout" (each step waits until the focus is there).
    bool tabToLogout()
    {
        static const QStringList chain{"profileCard", "menuEditProfile", "menuSettings", "menuLanguage",
                                       "menuNotifications", "menuHelp", "menuPrivacy", "menuAbout", "logoutButton"};
        if (!m_probe.waitForProperty(QStringLiteral("tabButton3"), QStringLiteral("activeFocus"), true))
            return false;
        for (const QString &name : chain) {
            if (!m_probe.key(QStringLiteral("Tab"))
                || !m_probe.waitForProperty(name, QStringLiteral("activeFocus"), true))
                return false;
        }
        return true;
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
        UI_REQUIRE_DESKTOP(m_x11);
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

    // Escape on the registration page returns to the sign-in page, where "Sign Up", which opened
    // it, has the focus and shows its ring (the keyboard was the way back).
    void escapeLeavesTheRegistration()
    {
        // Signed out, on a first start.
        QVERIFY(ui_test::forgetStoredSession());
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess app;
        startApp(app, home.path());
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, m_probe.waitForObject("onboardingPage", 30000));
        UI_VERIFY(m_probe, m_probe.click("skipButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("loginPage"));
        UI_VERIFY(m_probe, m_probe.click("signUpButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("registerPage"));
        QCOMPARE(screens(), (QStringList{"loginPage", "registerPage"}));
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForGone("registerPage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("loginPage"));
        QCOMPARE(screens(), QStringList{"loginPage"});
        UI_VERIFY(m_probe, m_probe.waitForProperty("loginPage/signUpButton", "activeFocus", true));
        UI_VERIFY(m_probe, m_probe.waitForProperty("loginPage/signUpButton", "visualFocus", true));
        closeAndExpectCleanExit(app);
    }

    // The server never answers a sign-out ("Logout", then "Logout" in the dialog). While it runs the
    // profile card reads "Guest User" and "Logout" cannot be asked for again; when its request
    // times out (30 s) the sign-in page shows. The customer signs in again, and once every sign-out
    // request has ended the new session is still there: on screen, in the requests the app sends
    // and in the keychain.
    void aSignOutThatNeverEndsLeavesTheNextSessionAlone_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("English, pointer") << "en" << false;
        QTest::newRow("Arabic, keyboard") << "ar" << true;
    }

    void aSignOutThatNeverEndsLeavesTheNextSessionAlone()
    {
        QFETCH(QString, language);
        QFETCH(bool, keyboard);

        QVERIFY(ui_test::forgetStoredSession());
        m_stub.reset();
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (language != QLatin1String("en"))
            QVERIFY(ui_test::writeLanguage(home.path(), language));

        QProcess app;
        startApp(app, home.path());
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.click("tabButton3"));
        UI_VERIFY(m_probe, m_probe.waitForObject("profilePage"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("profileName", "text", "Alex Rider"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("menuLanguage/rowSubtitle", "text",
                                                   language == QLatin1String("ar") ? QString::fromUtf8("العربية")
                                                                                   : QStringLiteral("English")));

        m_stub.addFault({"POST", "/auth/logout", -1, FaultRule::NeverReply{}});
        if (keyboard) {
            UI_VERIFY(m_probe, tabToLogout());
            UI_VERIFY(m_probe, m_probe.key("Return"));
            UI_VERIFY(m_probe, m_probe.waitForObject("logoutDialog"));
            // "Cancel" first; Tab leads on to "Logout".
            UI_VERIFY(m_probe, m_probe.waitForProperty("logoutDialog/logoutCancelButton", "activeFocus", true));
            UI_VERIFY(m_probe, m_probe.key("Tab"));
            UI_VERIFY(m_probe, m_probe.waitForProperty("logoutDialog/logoutConfirmButton", "activeFocus", true));
            UI_VERIFY(m_probe, m_probe.key("Return"));
        } else {
            UI_VERIFY(m_probe, m_probe.click("logoutButton"));
            UI_VERIFY(m_probe, m_probe.waitForObject("logoutDialog"));
            UI_VERIFY(m_probe, m_probe.click("logoutDialog/logoutConfirmButton"));
        }
        UI_VERIFY(m_probe, m_probe.waitForGone("logoutDialog"));
        QVERIFY(waitUntil([&] { return m_stub.heldConnections() == 1; }, 20000));
        QCOMPARE(signOutRequests().size(), 1);
        const QByteArray oldSession = signOutRequests().first().header("Authorization");
        QVERIFY(oldSession.startsWith("Bearer ") && oldSession.size() > 7);

        // While it runs: the guest card, and no second sign-out to ask for.
        UI_VERIFY(m_probe, m_probe.waitForProperty("profileName", "text", "Guest User"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("logoutButton", "enabled", false));
        if (!keyboard) {
            UI_VERIFY(m_probe, m_probe.click("logoutButton"));
            UI_VERIFY(m_probe, m_probe.waitForFrame());
            QCOMPARE(m_probe.popups(), QStringList());
        }

        // The request times out: the sign-in page, alone, with no message.
        UI_VERIFY(m_probe, m_probe.waitForObject("loginPage", 90000));
        QCOMPARE(screens(), QStringList{"loginPage"});
        QCOMPARE(m_probe.popups(), QStringList());

        // Signed in again, the server answering again.
        m_stub.clearFaults();
        UI_VERIFY(m_probe, m_probe.fill("loginPage/emailField", "demo@quillfen.test"));
        UI_VERIFY(m_probe, m_probe.fill("loginPage/passwordField", "Demo-ride-2026"));
        UI_VERIFY(m_probe, m_probe.click("signInButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("mainPage", 30000));

        // Every sign-out request has ended: the app gave each up at its time-out.
        QVERIFY(waitUntil([&] { return m_stub.heldConnections() == 0; }, 90000));

        // The bookings tab reloads (F5) with the session the keychain holds now, read after
        // whatever the end of a sign-out did to it: the new one.
        UI_VERIFY(m_probe, m_probe.click("tabButton1"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsList", 30000));
        const qsizetype loads = m_stub.requests("GET", QStringLiteral("/bookings")).size();
        UI_VERIFY(m_probe, m_probe.key("F5"));
        QVERIFY(waitUntil([&] { return m_stub.requests("GET", QStringLiteral("/bookings")).size() > loads; }, 20000));
        const QByteArray newSession = m_stub.requests("GET", QStringLiteral("/bookings")).last().header("Authorization");
        QVERIFY2(newSession.startsWith("Bearer ") && newSession.size() > 7, "the reload carries a session");
        QVERIFY(newSession != oldSession);
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsList", 30000));
        QCOMPARE(screens(), QStringList{"mainPage"});
        QCOMPARE(m_probe.popups(), QStringList());
        UI_VERIFY(m_probe, m_probe.click("tabButton3"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("profileName", "text", "Alex Rider"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("logoutButton", "enabled", true));

        ui_test::AppKeychain keychain;
        const auto token = keychain.read(QStringLiteral("auth_token"));
        QVERIFY(token && *token);
        QCOMPARE("Bearer " + (*token)->toUtf8(), newSession);
        const auto customer = keychain.read(QStringLiteral("user_data"));
        QVERIFY(customer && *customer && (*customer)->contains(QLatin1String("demo@quillfen.test")));
        // The server was asked once to end the first session, and never the second.
        QCOMPARE(signOutRequests().size(), 1);
        closeAndExpectCleanExit(app);
    }

    // Signed in, the server stops accepting the customer's token (it expired); the bookings list
    // is loaded again and refused with 401: the sign-in page is the only screen, with the
    // refusal's words, the keychain holds no session, and no other request followed. Signing in
    // again brings the list back. With the pointer ("Try Again" after a failed first load) in
    // English; from the keyboard (F5) in Arabic.
    void aSessionTheServerEndsLeadsToSignIn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("English, pointer") << "en" << false;
        QTest::newRow("Arabic, keyboard") << "ar" << true;
    }

    void aSessionTheServerEndsLeadsToSignIn()
    {
        QFETCH(QString, language);
        QFETCH(bool, keyboard);

        QVERIFY(ui_test::forgetStoredSession());
        m_stub.reset();
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (language != QLatin1String("en"))
            QVERIFY(ui_test::writeLanguage(home.path(), language));
        // The pointer road: the list's first load fails, so that "Try Again" is there to press.
        if (!keyboard)
            m_stub.addFault({"GET", "/bookings", 1, FaultRule::Status{500}});

        QProcess app;
        startApp(app, home.path());
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.click("tabButton1"));
        UI_VERIFY(m_probe, m_probe.waitForObject(keyboard ? "bookingsList" : "tryAgainButton", 30000));

        // The token expires on the server.
        m_stub.setTokenLifetime(std::chrono::seconds(0));
        const qsizetype sent = m_stub.requests().size();
        QElapsedTimer clock;
        clock.start();
        if (keyboard)
            UI_VERIFY(m_probe, m_probe.key("F5"));
        else
            UI_VERIFY(m_probe, m_probe.click("tryAgainButton"));

        UI_VERIFY(m_probe, m_probe.waitForObject("loginPage", 30000));
        qInfo("sign-in page %lld ms after the reload", qint64(clock.elapsed()));
        QCOMPARE(screens(), QStringList{"loginPage"});
        QCOMPARE(m_probe.popups(), QStringList());
        QCOMPARE(m_probe.text("snackBarText"), QStringLiteral("Your session has expired. Please sign in again."));
        // (Pictures of the tours tab may still be on their way; they are not the API's.)
        QStringList after;
        for (const RecordedRequest &request : m_stub.requests().mid(sent))
            if (!request.path.contains(QLatin1String("/media/")))
                after << QString::fromLatin1(request.method) + u' ' + request.path;
        QCOMPARE(after, QStringList{"GET /bookings"});

        ui_test::AppKeychain keychain;
        const auto tokenLeft = keychain.read(QStringLiteral("auth_token"));
        const auto customerLeft = keychain.read(QStringLiteral("user_data"));
        QVERIFY2(tokenLeft && !*tokenLeft, "no token is stored");
        QVERIFY2(customerLeft && !*customerLeft, "no customer is stored");

        // Signing in again brings the list back.
        m_stub.setTokenLifetime(std::chrono::hours(24));
        UI_VERIFY(m_probe, m_probe.fill("loginPage/emailField", "demo@quillfen.test"));
        UI_VERIFY(m_probe, m_probe.fill("loginPage/passwordField", "Demo-ride-2026"));
        UI_VERIFY(m_probe, m_probe.click("signInButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("mainPage", 30000));
        UI_VERIFY(m_probe, m_probe.click("tabButton1"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsList", 30000));
        const auto token = keychain.read(QStringLiteral("auth_token"));
        QVERIFY(token && *token);
        closeAndExpectCleanExit(app);
    }
};

QTEST_GUILESS_MAIN(TestSessionFlow)
#include "tst_session_flow.moc"
