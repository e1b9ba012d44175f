/*
 * Drives a program from a test through the probe running inside it. Each request is a single-line
 * JSON object with a rising id, written to a local socket; replies are read line by line until one
 * carries that id. Waits run on the program side through the "wait" command, with the client's own
 * timeout 10 s longer, so the program reports the failure together with what was on screen.
 * Pointer and key input go through xdotool: pointAt waits for the object to settle, may scroll it
 * into view, and turns its click point into a mousemove. Errors land in m_lastError through
 * fail().
 */
#include "ui_probe.h"

#include "x11_driver.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

namespace {

// Entries may be plain strings or objects, in which case the "name" field is taken.
QStringList strings(const QJsonValue &list)
{
    QStringList out;
    for (const QJsonValue &v : list.toArray())
        out.append(v.isObject() ? v.toObject().value("name").toString() : v.toString());
    return out;
}

QString screenText(const QJsonObject &screen)
{
    // Visible names are joined with spaces; pages and popups are joined with commas.
    return QStringLiteral("screens [%1], popups [%2], visible: %3")
        .arg(strings(screen.value("stack")).join(QLatin1String(", ")),
             strings(screen.value("popups")).join(QLatin1String(", ")),
             strings(screen.value("names")).join(QLatin1String(" ")));
}

} // namespace

// The socket lives inside a temporary directory owned by this object, which is removed along with
// it.
UiProbe::UiProbe() : m_dir(std::make_unique<QTemporaryDir>())
{
    m_socketPath = m_dir->filePath(QStringLiteral("probe"));
}

// With a given path, no temporary directory is made.
UiProbe::UiProbe(const QString &socketPath) : m_socketPath(socketPath) {}

UiProbe::~UiProbe() = default;

QString UiProbe::libraryPath() { return QStringLiteral(QUILLFEN_UI_PROBE_LIBRARY); }

void UiProbe::addTo(QProcessEnvironment &env) const
{
    // `env` holds only what the program gets beyond this process's own environment: a variable it
    // does not set keeps the value the program would inherit.
    const auto current = [&env](const QString &name) {
        return env.contains(name) ? env.value(name) : qEnvironmentVariable(qPrintable(name));
    };
    const QString preload = current(QStringLiteral("LD_PRELOAD"));
    // The probe library goes first; an inherited "libinherited.so" becomes the library path, a
    // colon, then "libinherited.so".
    env.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? libraryPath() : libraryPath() + u':' + preload);
    env.insert(QStringLiteral("QUILLFEN_UI_PROBE"), m_socketPath);
    // In a sanitizer build the probe brings the sanitizer's runtime in after itself.
    const QString asan = current(QStringLiteral("ASAN_OPTIONS"));
    // Any existing options come first: a given "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0".
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
}

void UiProbe::spin(int ms)
{
    // A local event loop, rather than a sleep, keeps Qt work running, such as a probe server in
    // this same process. It also returns as soon as the socket has data.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (m_socket)
        QObject::connect(m_socket.get(), &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    loop.exec();
}

bool UiProbe::fail(const QString &error)
{
    // Always returns false, so callers can return it directly.
    m_lastError = error;
    return false;
}

bool UiProbe::connectToApp(int timeoutMs)
{
    // Each attempt starts from a fresh socket, so a socket left by an earlier connection is not
    // reused.
    m_socket = std::make_unique<QLocalSocket>();
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (m_socket->state() != QLocalSocket::ConnectedState) {
            m_socket->abort();
            m_socket->connectToServer(m_socketPath);
            m_socket->waitForConnected(500);
        }
        // Success needs both a connection and a visible, exposed window, which a nonzero
        // windowId() stands for.
        if (m_socket->state() == QLocalSocket::ConnectedState && windowId() != 0)
            return true;
        if (deadline.hasExpired()) {
            // The message tells apart a probe that answered but has no window yet from no probe at
            // all.
            return fail(m_socket->state() == QLocalSocket::ConnectedState
                            ? QStringLiteral("the program's window did not show within %1 ms").arg(timeoutMs)
                            : QStringLiteral("no probe answered at %1 within %2 ms (was the program started with it?)")
                                  .arg(m_socketPath)
                                  .arg(timeoutMs));
        }
        spin(100);
    }
}

QJsonObject UiProbe::request(QJsonObject req, int replyTimeoutMs)
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return {{"ok", false}, {"error", QStringLiteral("not connected to the program's probe")}};
    // Every request gets a new id, so a late reply to an earlier request that timed out is read
    // and dropped.
    const int id = ++m_nextId;
    req.insert("id", id);
    // One compact JSON line ending in a newline makes up one message.
    m_socket->write(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
    m_socket->flush();
    QDeadlineTimer deadline(replyTimeoutMs);
    for (;;) {
        while (m_socket->canReadLine()) {
            const QJsonObject reply = QJsonDocument::fromJson(m_socket->readLine()).object();
            if (reply.value("id").toInt() == id)
                return reply;
        }
        if (m_socket->state() != QLocalSocket::ConnectedState)
            return {{"ok", false}, {"error", QStringLiteral("the program closed the probe's connection")}};
        if (deadline.hasExpired())
            return {{"ok", false}, {"error", QStringLiteral("the probe did not answer within %1 ms").arg(replyTimeoutMs)}};
        spin(50);
    }
}

QJsonObject UiProbe::waitFor(const QString &name, const QString &state, int timeoutMs, const QString &prop,
                             const QJsonValue &value)
{
    QJsonObject req{{"cmd", "wait"}, {"name", name}, {"state", state}, {"timeout", timeoutMs}};
    if (!prop.isEmpty()) {
        req.insert("prop", prop);
        req.insert("value", value);
    }
    // The extra 10 s lets the program report its own timeout before the client gives up.
    QJsonObject reply = request(req, timeoutMs + 10000);
    if (!reply.value("ok").toBool()) {
        QString error = reply.value("error").toString();
        if (reply.contains("screen"))
            error += QStringLiteral("\n  on screen: ") + screenText(reply.value("screen").toObject());
        fail(error);
    }
    return reply;
}

bool UiProbe::waitForObject(const QString &name, int timeoutMs)
{
    return waitFor(name, QStringLiteral("settled"), timeoutMs).value("ok").toBool();
}

bool UiProbe::waitForGone(const QString &name, int timeoutMs)
{
    return waitFor(name, QStringLiteral("gone"), timeoutMs).value("ok").toBool();
}

bool UiProbe::waitForProperty(const QString &name, const QString &prop, const QJsonValue &value, int timeoutMs)
{
    return waitFor(name, QStringLiteral("exists"), timeoutMs, prop, value).value("ok").toBool();
}

// Failures name the xdotool command only: what is typed may be a password.
bool UiProbe::xdotool(const QStringList &args)
{
    if (m_xdotool.isEmpty())
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (m_xdotool.isEmpty())
        return fail(QStringLiteral("xdotool is not installed (scripts/setup.sh installs it)"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(m_xdotool, args);
    QDeadlineTimer deadline(30000);
    // Spinning in 10 ms steps keeps the event loop running while xdotool works, for up to 30 s.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        spin(10);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        // Only the first argument is named, so typed text never reaches an error.
        return fail(QStringLiteral("xdotool %1 did not finish").arg(args.first()));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("xdotool %1 failed").arg(args.first()));
    return true;
}

QStringList UiProbe::pointAt(const QString &name, int timeoutMs, bool bringIntoView)
{
    QJsonObject d = waitFor(name, QStringLiteral("settled"), timeoutMs);
    if (!d.value("ok").toBool())
        return {};
    // A visible object may still be clipped; it is scrolled into view and then waited for again,
    // so the new position is read.
    if (bringIntoView && !d.value("inView").toBool()) {
        if (!scrollTo(name, timeoutMs))
            return {};
        d = waitFor(name, QStringLiteral("settled"), timeoutMs);
        if (!d.value("ok").toBool())
            return {};
    }
    if (!d.contains("click")) {
        fail(QStringLiteral("no part of '%1' shows").arg(name));
        return {};
    }
    const QJsonObject at = d.value("click").toObject();
    // "--window" makes the coordinates relative to that window, in the device pixels describe()
    // gives; "--sync" waits for the move to finish.
    return {"mousemove", "--window", d.value("window").toString(), "--sync", QString::number(at.value("x").toInt()),
            QString::number(at.value("y").toInt())};
}

bool UiProbe::click(const QString &name, int timeoutMs)
{
    const QStringList move = pointAt(name, timeoutMs, true);
    return !move.isEmpty() && xdotool(move + QStringList{"click", "1"});
}

bool UiProbe::wheel(const QString &name, int steps, int timeoutMs)
{
    const QStringList move = pointAt(name, timeoutMs, false);
    // X reports the wheel as buttons 4 (up) and 5 (down).
    return !move.isEmpty()
           && (steps == 0
               || xdotool(move + QStringList{"click", "--repeat", QString::number(std::abs(steps)), "--delay", "40",
                                             steps > 0 ? "5" : "4"}));
}

bool UiProbe::fill(const QString &name, const QString &text, int timeoutMs)
{
    // Ctrl+A selects the existing text, so the typed text replaces it.
    if (!click(name, timeoutMs) || !key(QStringLiteral("ctrl+a")) || !type(text))
        return false;
    // Typing is only confirmed once the program reports a text property equal to what was typed.
    if (waitFor(name, QStringLiteral("exists"), timeoutMs, QStringLiteral("text"), text).value("ok").toBool())
        return true;
    // Without the text itself: it may be a password.
    return fail(QStringLiteral("'%1' did not take the typed text within %2 ms").arg(name).arg(timeoutMs));
}

// "--" ends the options, so text beginning with a dash is typed as it stands.
bool UiProbe::type(const QString &text) { return xdotool({"type", "--delay", "12", "--", text}); }

bool UiProbe::key(const QString &keys)
{
    QStringList args{"key", "--delay", "30"};
    // Each space-separated word is sent as a separate key sequence; "ctrl+a BackSpace" gives two.
    args += keys.split(u' ', Qt::SkipEmptyParts);
    return xdotool(args);
}

bool UiProbe::scrollTo(const QString &name, int timeoutMs)
{
    // A visible object is required first; the scroll command itself does not wait.
    if (!waitFor(name, QStringLiteral("visible"), timeoutMs).value("ok").toBool())
        return false;
    const QJsonObject reply = request({{"cmd", "scroll"}, {"name", name}});
    return reply.value("ok").toBool() || fail(reply.value("error").toString());
}

bool UiProbe::scrollToIndex(const QString &view, int index)
{
    const QJsonObject reply = request({{"cmd", "scroll"}, {"name", view}, {"index", index}});
    return reply.value("ok").toBool() || fail(reply.value("error").toString());
}

bool UiProbe::parkPointer()
{
    if (!m_x11)
        m_x11 = std::make_unique<X11Driver>();
    const quint32 window = windowId();
    // A window id of 0 gives an empty frame, which contains no corner, so the top-left corner is
    // taken.
    const QRect frame = window ? m_x11->geometry(window) : QRect();
    const QRect screen = m_x11->screenGeometry();
    // A corner of the screen that the window does not cover.
    for (const QPoint corner : {screen.topLeft(), screen.bottomRight(), screen.topRight(), screen.bottomLeft()}) {
        if (!frame.contains(corner))
            return xdotool({"mousemove", "--sync", QString::number(corner.x()), QString::number(corner.y())});
    }
    return fail(QStringLiteral("the window covers the whole screen"));
}

QJsonObject UiProbe::find(const QString &name)
{
    QJsonObject reply = request({{"cmd", "find"}, {"name", name}});
    if (!reply.value("ok").toBool())
        fail(reply.value("error").toString());
    return reply;
}

QJsonValue UiProbe::property(const QString &name, const QString &prop)
{
    const QJsonObject reply = request({{"cmd", "prop"}, {"name", name}, {"prop", prop}});
    if (!reply.value("ok").toBool()) {
        fail(reply.value("error").toString());
        // On failure the error is recorded and null is returned.
        return QJsonValue::Null;
    }
    return reply.value("value");
}

QJsonObject UiProbe::stack()
{
    QJsonObject reply = request({{"cmd", "stack"}});
    if (!reply.value("ok").toBool())
        fail(reply.value("error").toString());
    return reply;
}

// A failed request yields an empty list without recording an error.
QStringList UiProbe::popups() { return strings(request({{"cmd", "popups"}}).value("popups")); }

QStringList UiProbe::visibleNames() { return strings(request({{"cmd", "names"}}).value("names")); }

quint32 UiProbe::windowId()
{
    for (const QJsonValue &w : request({{"cmd", "windows"}}).value("windows").toArray()) {
        const QJsonObject window = w.toObject();
        // Returns the first window that is both visible and exposed; 0 when there is none.
        if (window.value("visible").toBool() && window.value("exposed").toBool())
            return window.value("window").toString().toUInt();
    }
    return 0;
}

bool UiProbe::waitForFrame()
{
    const QJsonObject synced = request({{"cmd", "sync"}});
    return synced.value("ok").toBool() || fail(synced.value("error").toString());
}

QImage UiProbe::grab()
{
    // Waiting for a frame first means the picture includes the latest changes.
    if (!waitForFrame())
        return {};
    const quint32 window = windowId();
    if (!m_x11)
        m_x11 = std::make_unique<X11Driver>();
    QImage image = window ? m_x11->grab(window) : QImage();
    if (image.isNull())
        fail(QStringLiteral("could not read the window's picture from X"));
    return image;
}

QString UiProbe::describeScreen()
{
    QJsonArray popupNames;
    for (const QString &p : popups())
        popupNames.append(p);
    // Uses the same format as the screen text appended to a failed wait.
    return screenText({{"stack", stack().value("items")}, {"popups", popupNames},
                       {"names", QJsonArray::fromStringList(visibleNames())}});
}
