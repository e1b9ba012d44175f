// The real program against the stand-in API, from the profile tab: the language switches every
// tab to Arabic, right to left, at once and is still Arabic at the next start, then back to
// English; "Delete Account" opened from the keyboard offers "Cancel" first; "Logout" leaves the
// sign-in page alone on the screen and no token in the keychain.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>

using ui_test::waitUntil;

namespace {

// A text of the Arabic translation file that ships with the app ("nav.tours").
QString arabic(const QString &dottedKey)
{
    QFile file(QStringLiteral(QUILLFEN_BUNDLE_DIR "/assets/translations/ar.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    const nlohmann::ordered_json *node = &json;
    for (const QString &part : dottedKey.split(QLatin1Char('.'))) {
        if (!node->is_object() || !node->contains(part.toStdString()))
            return {};
        node = &(*node)[part.toStdString()];
    }
    return node->is_string() ? QString::fromStdString(node->get<std::string>()) : QString();
}

const QStringList kTabKeys = {"nav.tours", "nav.bookings", "nav.blog", "nav.profile"};

} // namespace

class TestAccountFlow : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    UiProbe m_probe;
    std::unique_ptr<ui_test::AppKeychain> m_keychain;

    void startApp(QProcess &app)
    {
        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(app, m_home.path(), m_probe, api);
    }

    QStringList screens()
    {
        QStringList names;
        for (const QJsonValue &v : m_probe.stack().value("items").toArray())
            names.append(v.toString());
        return names;
    }

    double middleX(const QString &name)
    {
        const QJsonObject rect = m_probe.find(name).value("rect").toObject();
        return rect.value("x").toDouble() + rect.value("width").toDouble() / 2;
    }

    void closeApp(QProcess &app)
    {
        const quint32 window = m_probe.windowId();
        QVERIFY(window);
        m_x11.requestClose(window);
        QVERIFY(waitUntil([&] { return app.state() == QProcess::NotRunning; }, 10000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

    // A first start on this machine: through the onboarding to the sign-in page, then in as the
    // demo customer.
    void signInOnFirstStart()
    {
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
    }

    // A later start with the session stored: the main page without typing anything.
    void returnToMainPage()
    {
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, m_probe.waitForObject("mainPage", 30000));
    }

    void chooseLanguage(const QString &code)
    {
        UI_VERIFY(m_probe, m_probe.click("tabButton3"));
        UI_VERIFY(m_probe, m_probe.waitForObject("profilePage"));
        UI_VERIFY(m_probe, m_probe.click("menuLanguage"));
        UI_VERIFY(m_probe, m_probe.waitForObject("languageDialog"));
        UI_VERIFY(m_probe, m_probe.click("languageDialog/languageRow_" + code));
        UI_VERIFY(m_probe, m_probe.waitForGone("languageDialog"));
    }

    // Every tab shows, labelled in Arabic, the bar laid out from the right.
    void expectArabicTabs()
    {
        for (int i = 0; i < 4; ++i) {
            const QString tab = QStringLiteral("tabButton%1").arg(i);
            UI_VERIFY(m_probe, m_probe.waitForProperty(tab, "text", arabic(kTabKeys[i])));
            UI_VERIFY(m_probe, m_probe.click(tab));
            UI_VERIFY(m_probe, m_probe.waitForObject(QStringLiteral("tab%1").arg(i)));
            if (i > 0)
                QVERIFY2(middleX(tab) < middleX(QStringLiteral("tabButton%1").arg(i - 1)), qPrintable(tab));
        }
        UI_VERIFY(m_probe, m_probe.waitForProperty("blogTitle", "text", "Travel Blog"));
        UI_VERIFY(m_probe, m_probe.waitForObject("profilePage"));
        QCOMPARE(m_probe.text("menuLanguage/rowSubtitle"), QString::fromUtf8("العربية"));
        // The card's avatar sits on the right.
        const QJsonObject window = m_probe.find("mainPage").value("rect").toObject();
        QVERIFY(middleX("profileAvatar") > window.value("width").toDouble() / 2);
    }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        QVERIFY(m_stub.listen(0));
        QVERIFY(!arabic("nav.tours").isEmpty());
        m_keychain = std::make_unique<ui_test::AppKeychain>();
        QVERIFY(m_keychain->clear());
    }

    void languageRoundTripSurvivesARestart()
    {
        QProcess app;
        startApp(app);
        signInOnFirstStart();
        UI_VERIFY(m_probe, m_probe.waitForProperty("tabButton0", "text", "Tours"));

        chooseLanguage("ar");
        expectArabicTabs();
        closeApp(app);

        // The next start, on the same machine: still Arabic, right to left.
        QProcess again;
        startApp(again);
        returnToMainPage();
        expectArabicTabs();

        // And back to English, left to right.
        chooseLanguage("en");
        UI_VERIFY(m_probe, m_probe.waitForProperty("tabButton0", "text", "Tours"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("tabButton3", "text", "Profile"));
        QVERIFY(middleX("tabButton0") < middleX("tabButton3"));
        QCOMPARE(m_probe.text("menuLanguage/rowSubtitle"), QStringLiteral("English"));
        closeApp(again);
    }

    // "Delete Account" reached with Tab and opened with Return: the dialog opens with "Cancel"
    // focused and ringed, so Return at once closes it and the customer stays signed in; the
    // entry has the focus again.
    void deleteAccountFromTheKeyboardOpensOnCancel()
    {
        QProcess app;
        startApp(app);
        returnToMainPage();
        UI_VERIFY(m_probe, m_probe.click("tabButton3"));
        UI_VERIFY(m_probe, m_probe.click("menuSettings"));
        UI_VERIFY(m_probe, m_probe.waitForObject("settingsPage"));
        bool reached = false;
        for (int i = 0; i < 30 && !reached; ++i) {
            UI_VERIFY(m_probe, m_probe.key("Tab"));
            UI_VERIFY(m_probe, m_probe.waitForFrame());
            reached = m_probe.property("deleteAccount", "activeFocus").toBool();
        }
        QVERIFY2(reached, "Tab reaches Delete Account");
        UI_VERIFY(m_probe, m_probe.key("Return"));
        UI_VERIFY(m_probe, m_probe.waitForObject("deleteAccountDialog"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("deleteAccountDialog/deleteCancelButton", "activeFocus", true));
        UI_VERIFY(m_probe, m_probe.waitForProperty("deleteAccountDialog/deleteCancelButton", "visualFocus", true));
        QCOMPARE(m_probe.property("deleteAccountDialog/deleteConfirmButton", "activeFocus").toBool(), false);
        UI_VERIFY(m_probe, m_probe.key("Return"));
        UI_VERIFY(m_probe, m_probe.waitForGone("deleteAccountDialog"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("deleteAccount", "activeFocus", true));
        QCOMPARE(screens(), (QStringList{"mainPage", "settingsPage"}));
        const auto token = m_keychain->read(QStringLiteral("auth_token"));
        QVERIFY2(token && *token && !(*token)->isEmpty(), "still signed in");
        closeApp(app);
    }

    void logoutLeavesOnlyTheSignInPageAndNoToken()
    {
        QProcess app;
        startApp(app);
        returnToMainPage();
        const auto before = m_keychain->read(QStringLiteral("auth_token"));
        QVERIFY2(before && *before && !(*before)->isEmpty(), "the session is stored while signed in");

        UI_VERIFY(m_probe, m_probe.click("tabButton3"));
        UI_VERIFY(m_probe, m_probe.click("logoutButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("logoutDialog"));
        UI_VERIFY(m_probe, m_probe.click("logoutConfirmButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("loginPage"));
        QCOMPARE(screens(), QStringList{"loginPage"});
        QCOMPARE(m_probe.popups(), QStringList());
        QVERIFY(waitUntil([&] {
            const auto token = m_keychain->read(QStringLiteral("auth_token"));
            return token && !token->has_value();
        }, 10000));

        // Back and Escape do not return to the main page.
        UI_VERIFY(m_probe, m_probe.key("Escape"));
        UI_VERIFY(m_probe, m_probe.waitForObject("loginPage"));
        QCOMPARE(screens(), QStringList{"loginPage"});
        closeApp(app);
    }
};

QTEST_GUILESS_MAIN(TestAccountFlow)
#include "tst_account_flow.moc"
