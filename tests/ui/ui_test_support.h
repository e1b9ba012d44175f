#pragma once

#include "x11_driver.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <optional>

// Shared by the tests that drive the real program under X.
namespace ui_test {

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
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(extra);
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(QUILLFEN_BUNDLE_DIR "/Quillfen"), {});
}

// The program's main window once it is mapped, or 0.
inline quint32 waitForMainWindow(const X11Driver &x11, int timeoutMs = 20000)
{
    std::optional<quint32> window;
    waitUntil([&] { return (window = x11.findWindow("Quillfen")).has_value(); }, timeoutMs);
    return window.value_or(0);
}

} // namespace ui_test
