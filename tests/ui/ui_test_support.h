#pragma once

#include "ui_probe.h"
#include "x11_driver.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <optional>

// Shared by the tests that drive the real program under X.
namespace ui_test {

// Why a test that signs the real program in cannot run here, or null: it needs an X display, and
// the private keyring that scripts/test.sh sets up (the app keeps its session in the desktop
// keychain under its own name).
inline const char *whyItCannotRunHere(const X11Driver &x11)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !x11.isConnected())
        return "No X display: run the tests under xvfb-run";
    if (!qEnvironmentVariableIsSet("QUILLFEN_PRIVATE_KEYRING"))
        return "Signs the app in through the keychain: run it through scripts/test.sh";
    return nullptr;
}

// Whether xdotool, which types and clicks into the window, is installed (scripts/setup.sh does).
inline bool hasXdotool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Polls (spinning the event loop) until the condition holds or the time is up.
template<typename Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Starts the host program on the X display with its own HOME (preferences, saved frame).
inline void startQuillfen(QProcess &app, const QString &home, const QProcessEnvironment &extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache"); // pictures kept by one run never serve another
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(extra);
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(QUILLFEN_BUNDLE_DIR "/Quillfen"), {});
}

// The same, with the UI probe loaded into the program; connect with probe.connectToApp().
inline void startQuillfen(QProcess &app, const QString &home, const UiProbe &probe, QProcessEnvironment extra = {})
{
    probe.addTo(extra);
    startQuillfen(app, home, extra);
}

// The program's main window once it is mapped, or 0.
inline quint32 waitForMainWindow(const X11Driver &x11, int timeoutMs = 20000)
{
    std::optional<quint32> window;
    waitUntil([&] { return (window = x11.findWindow("Quillfen")).has_value(); }, timeoutMs);
    return window.value_or(0);
}

// Closes the program's window as a user would and waits for the program to end. True once it has
// ended (also when it was not running).
inline bool closeQuillfen(QProcess &app, UiProbe &probe, X11Driver &x11, int timeoutMs = 20000)
{
    if (app.state() == QProcess::NotRunning)
        return true;
    if (const quint32 window = probe.windowId())
        x11.requestClose(window);
    return waitUntil([&] { return app.state() == QProcess::NotRunning; }, timeoutMs);
}

// From the program's first start to its main page: past the onboarding, the demo customer signs in.
// On failure the probe's lastError() says which screen or control did not show.
inline bool signInAsDemo(UiProbe &probe)
{
    return probe.waitForObject(QStringLiteral("onboardingPage"), 30000) && probe.click(QStringLiteral("skipButton"))
        && probe.waitForObject(QStringLiteral("loginPage"))
        && probe.fill(QStringLiteral("loginPage/emailField"), QStringLiteral("demo@quillfen.test"))
        && probe.fill(QStringLiteral("loginPage/passwordField"), QStringLiteral("Demo-ride-2026"))
        && probe.click(QStringLiteral("signInButton")) && probe.waitForObject(QStringLiteral("mainPage"), 30000);
}

// From the signed-in catalogue to the first tour's booking form, its contact fields filled from
// the demo customer.
inline bool openFirstTourBookingForm(UiProbe &probe)
{
    return probe.click(QStringLiteral("tourCard_1")) && probe.waitForObject(QStringLiteral("tourDetailsPage"), 30000)
        && probe.click(QStringLiteral("bookNowButton")) && probe.waitForObject(QStringLiteral("tourBookingPage"))
        && probe.waitForProperty(QStringLiteral("nameField"), QStringLiteral("text"), QStringLiteral("Alex Rider"));
}

// On the booking form: opens the calendar, shows the month of `day` and accepts that day.
inline bool chooseBookingDate(UiProbe &probe, const QDate &day)
{
    const QString name = QStringLiteral("bookingDatePicker/calendarDay_") + day.toString(Qt::ISODate);
    if (!probe.click(QStringLiteral("dateField")) || !probe.waitForObject(QStringLiteral("bookingDatePicker")))
        return false;
    if (!probe.find(name).value(QStringLiteral("found")).toBool() && !probe.click(QStringLiteral("datePickerNext")))
        return false;
    return probe.click(name) && probe.waitForProperty(name, QStringLiteral("chosen"), true)
        && probe.click(QStringLiteral("datePickerOk")) && probe.waitForGone(QStringLiteral("bookingDatePicker"));
}

// Starts the program in `language` ("ar", "fr"; empty keeps the default) by writing the setting
// the app reads at start-up into the throwaway home.
inline bool writeLanguage(const QString &home, const QString &language)
{
    if (language.isEmpty())
        return true;
    if (!QDir(home).mkpath(QStringLiteral(".config/Quillfen")))
        return false;
    QFile settings(QDir(home).filePath(QStringLiteral(".config/Quillfen/Quillfen.ini")));
    return settings.open(QIODevice::WriteOnly)
        && settings.write("[General]\nlocale=string:" + language.toUtf8() + "\n") > 0;
}

// Presses "Confirm Booking" on the booking form: a click, or from the keyboard Tab from the last
// field, then Return.
inline bool confirmBooking(UiProbe &probe, bool keyboard)
{
    if (!keyboard)
        return probe.click(QStringLiteral("confirmButton"));
    return probe.click(QStringLiteral("specialRequestsField")) && probe.key(QStringLiteral("Tab"))
        && probe.waitForProperty(QStringLiteral("confirmButton"), QStringLiteral("activeFocus"), true)
        && probe.key(QStringLiteral("Return"));
}

// A step that failed: the probe's reason (with what the screen showed) and where the window's
// picture at that moment was kept.
inline QString failedStep(UiProbe &probe, const char *step)
{
    QString why = QStringLiteral("%1 failed: %2").arg(QLatin1String(step), probe.lastError());
    const QString path = QDir::temp().filePath(QStringLiteral("quillfen-ui-%1.png").arg(QLatin1String(QTest::currentTestFunction())));
    if (probe.grab().save(path))
        why += QStringLiteral("\n  the window at that moment: ") + path;
    return why;
}

} // namespace ui_test

// Verifies a UiProbe step (an expression that returns true when it holds).
#define UI_VERIFY(probe, step)                                                                  \
    do {                                                                                        \
        if (!(step))                                                                            \
            QFAIL(qPrintable(ui_test::failedStep(probe, #step)));                               \
    } while (false)

// Skips a test of the real program where it cannot run here, and fails it where xdotool is missing.
#define UI_REQUIRE_DESKTOP(x11)                                                                 \
    do {                                                                                        \
        if (const char *why = ui_test::whyItCannotRunHere(x11))                                 \
            QSKIP(why);                                                                         \
        QVERIFY2(ui_test::hasXdotool(), "xdotool is not installed (scripts/setup.sh installs it)"); \
    } while (false)
