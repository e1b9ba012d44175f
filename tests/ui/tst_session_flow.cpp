// The real program against the stand-in API: a first start goes through the onboarding to the
// sign-in page, the demo customer signs in and reaches the main page; the next start passes the
// splash and lands on the main page without typing anything.
#include "ui_test_support.h"

#include "api_stub_server.h"
#include "core/platform/secure_key_store.h"
#include "engine/plugin_registry.h"
#include "plugins/secure_storage_plugin.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Points of the 430 x 880 start layout, relative to the window.
constexpr QPoint kSkip{382, 31};
constexpr QPoint kEmailField{215, 345};
constexpr QPoint kPasswordField{215, 417};
constexpr QPoint kSignInButton{215, 553};
// Areas that are brand orange on one screen only (inside the buttons, beside their labels).
constexpr QRect kNextButtonArea{40, 805, 80, 20};
constexpr QRect kSignInButtonArea{40, 545, 80, 15};
constexpr QRect kToursTabArea{40, 824, 26, 22};

bool isBrandOrange(QRgb c)
{
    return qRed(c) > 220 && qGreen(c) > 80 && qGreen(c) < 150 && qBlue(c) < 70;
}

} // namespace

using ui_test::waitUntil;

class TestSessionFlow : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    QString m_xdotool;

    void startApp(QProcess &app)
    {
        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(app, m_home.path(), api);
    }

    quint32 window() { return ui_test::waitForMainWindow(m_x11); }

    // Whether a good part (a quarter) of the area is brand orange.
    bool orange(const QImage &image, const QRect &area) const
    {
        if (image.isNull())
            return false;
        int hits = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                hits += isBrandOrange(image.pixel(x, y));
        return hits * 4 > area.width() * area.height();
    }
    bool orange(quint32 window, const QRect &area) const { return orange(m_x11.grab(window), area); }

    void xdotool(const QStringList &args)
    {
        QProcess p;
        p.start(m_xdotool, args);
        p.waitForFinished(10000);
    }

    void click(quint32 window, QPoint at)
    {
        xdotool({"mousemove", "--window", QString::number(window), QString::number(at.x()), QString::number(at.y()),
                 "click", "1"});
        QTest::qWait(150);
    }

    void type(const QString &text) { xdotool({"type", "--delay", "10", text}); }

    // Keeps what the window showed when a step failed, for the person reading the log.
    void keepScreen(quint32 window, const char *name) const
    {
        const QString path = QDir::temp().filePath(QStringLiteral("quillfen-ui-%1.png").arg(QLatin1String(name)));
        if (m_x11.grab(window).save(path))
            qInfo("The window at this step: %s", qPrintable(path));
    }

    bool onMainPage(quint32 window) const
    {
        const QImage image = m_x11.grab(window);
        return orange(image, kToursTabArea) && !orange(image, kNextButtonArea) && !orange(image, kSignInButtonArea);
    }

    int signInRequests() const
    {
        int n = 0;
        for (const RecordedRequest &r : m_stub.requests())
            n += r.method == "POST" && r.path == QLatin1String("/auth/login");
        return n;
    }

    void closeAndExpectCleanExit(QProcess &app, quint32 window)
    {
        m_x11.requestClose(window);
        QVERIFY(waitUntil([&] { return app.state() == QProcess::NotRunning; }, 10000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !m_x11.isConnected())
            QSKIP("No X display: run the tests under xvfb-run");
        m_xdotool = QStandardPaths::findExecutable("xdotool");
        QVERIFY2(!m_xdotool.isEmpty(), "xdotool is not installed (scripts/setup.sh installs it)");
        QVERIFY(m_stub.listen(0));
        // The app keeps its session in the desktop keychain under its own name. The test signs it in
        // and out, so it runs only inside the private keyring that scripts/test.sh sets up.
        if (!qEnvironmentVariableIsSet("QUILLFEN_PRIVATE_KEYRING"))
            QSKIP("Signs the app in and out of the keychain: run it through scripts/test.sh");
        struct Clearing {
            engine::ChannelMessenger messenger;
            engine::PluginRegistrar registrar{QStringLiteral("secure_storage"), &messenger};
            std::unique_ptr<SecureKeyStore> store;
            bool done = false;
        };
        auto clearing = std::make_shared<Clearing>();
        SecureStoragePluginRegisterWithService(&clearing->registrar, QStringLiteral("Quillfen"));
        clearing->store = std::make_unique<SecureKeyStore>(&clearing->messenger);
        // Start signed out. The task owns what it uses, so it may outlive this function.
        [](std::shared_ptr<Clearing> c) -> QCoro::Task<> {
            try {
                co_await c->store->remove(QStringLiteral("auth_token"));
                co_await c->store->remove(QStringLiteral("user_data"));
            } catch (...) {
            }
            c->done = true;
        }(clearing);
        QVERIFY(waitUntil([&] { return clearing->done; }, 10000));
    }

    void firstStartThenReturningCustomer()
    {
        QProcess app;
        startApp(app);
        quint32 w = window();
        QVERIFY2(w, "the window did not appear");

        // Splash, then the onboarding with its orange main button.
        if (!waitUntil([&] { return orange(w, kNextButtonArea); }, 15000)) {
            keepScreen(w, "onboarding");
            QFAIL("no onboarding");
        }
        QTest::qWait(800); // the page's entrance transition ends
        click(w, kSkip);
        // The sign-in page: its orange button, no main button at the bottom any more.
        if (!waitUntil([&] { return orange(w, kSignInButtonArea) && !orange(w, kNextButtonArea); },
                       10000)) {
            keepScreen(w, "sign-in");
            QFAIL("no sign-in page");
        }
        QTest::qWait(800);
        click(w, kEmailField);
        type("demo@quillfen.test");
        click(w, kPasswordField);
        type("Demo-ride-2026");
        click(w, kSignInButton);
        if (!waitUntil([&] { return onMainPage(w); }, 15000)) {
            keepScreen(w, "main");
            QFAIL("no main page after signing in");
        }
        QCOMPARE(signInRequests(), 1);
        closeAndExpectCleanExit(app, w);

        // The next start: splash, then the main page, with no sign-in request.
        m_stub.clearRequests();
        QProcess again;
        startApp(again);
        w = window();
        QVERIFY2(w, "the window did not appear again");
        QVERIFY2(waitUntil([&] { return onMainPage(w); }, 15000), "the returning customer did not reach the main page");
        QCOMPARE(signInRequests(), 0);
        closeAndExpectCleanExit(again, w);
    }
};

QTEST_GUILESS_MAIN(TestSessionFlow)
#include "tst_session_flow.moc"
