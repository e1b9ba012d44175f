#pragma once

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalSocket;
class QTemporaryDir;
class X11Driver;

// Drives the real program through the UI probe it was started with (see probe_server.h): finds
// controls by objectName, clicks, types and presses keys through X (xdotool) as a person would,
// reads properties and takes pictures of the window. Every wait has a deadline; a step that fails
// returns false (or an empty value) and leaves the reason, with what the screen showed, in
// lastError(). The event loop keeps turning while it waits, so servers in the same process answer.
class UiProbe {
public:
    static constexpr int kWaitMs = 20000;

    // Listens at a fresh socket in a private folder of its own.
    UiProbe();
    // The probe of a program started with QUILLFEN_UI_PROBE=socketPath.
    explicit UiProbe(const QString &socketPath);
    ~UiProbe();
    UiProbe(const UiProbe &) = delete;
    UiProbe &operator=(const UiProbe &) = delete;

    QString socketPath() const { return m_socketPath; }
    // The library to preload into the program.
    static QString libraryPath();
    // Adds what the program needs to load the probe and listen at socketPath() to `env`, the
    // variables the program gets on top of this process's environment; a variable that `env` does
    // not set is extended from its value in this process (the sanitizer options, the preloads).
    void addTo(QProcessEnvironment &env) const;

    // Connects once the program's probe listens and its window shows (the program was just
    // started, so this waits). Call it again for the next start of the program.
    bool connectToApp(int timeoutMs = kWaitMs);

    // Until the object is visible, not covered by a modal popup, and nothing around it moves.
    bool waitForObject(const QString &name, int timeoutMs = kWaitMs);
    // Until no visible object has that name.
    bool waitForGone(const QString &name, int timeoutMs = kWaitMs);
    // Until the object exists and its property equals the value.
    bool waitForProperty(const QString &name, const QString &prop, const QJsonValue &value, int timeoutMs = kWaitMs);

    // Waits for the object, brings it into view if a scrolling view hides part of it, then clicks
    // its middle with the real pointer.
    bool click(const QString &name, int timeoutMs = kWaitMs);
    // Clicks the field, selects what it holds, types the text and waits until the field holds it.
    bool fill(const QString &name, const QString &text, int timeoutMs = kWaitMs);
    // Turns the wheel over the object: `steps` notches down (negative: up), as a mouse wheel does.
    bool wheel(const QString &name, int steps, int timeoutMs = kWaitMs);
    bool type(const QString &text);
    // xdotool key names, one or more separated by spaces: "Escape", "ctrl+a", "Tab Return".
    bool key(const QString &keys);
    // Moves the views around the object (by their own content position) so that it shows whole.
    bool scrollTo(const QString &name, int timeoutMs = kWaitMs);
    // Positions row `index` of a list or grid view inside it.
    bool scrollToIndex(const QString &view, int index);
    // Takes the pointer off the window, so that nothing shows a hover shade.
    bool parkPointer();

    // The probe's description of the object (see probe_server.h); "found" is false if there is none.
    QJsonObject find(const QString &name);
    // Null, with lastError() set, if the object or property does not exist.
    QJsonValue property(const QString &name, const QString &prop);
    QString text(const QString &name) { return property(name, QStringLiteral("text")).toString(); }
    // The screen stack: depth, busy, top (objectName of the screen on top), items (bottom first).
    QJsonObject stack();
    QStringList popups();
    QStringList visibleNames();
    // The X window of the program's main window, or 0.
    quint32 windowId();
    // Until the program's main window has drawn a new frame (what it shows now is on screen).
    bool waitForFrame();
    // What the window shows now, once the program has put its latest frame on screen.
    QImage grab();

    QString lastError() const { return m_lastError; }
    // The screen stack, open popups and visible names, for a failure message.
    QString describeScreen();

private:
    QJsonObject request(QJsonObject request, int replyTimeoutMs = 10000);
    // The xdotool arguments that put the pointer on the middle of what shows of the object.
    QStringList pointAt(const QString &name, int timeoutMs, bool bringIntoView);
    QJsonObject waitFor(const QString &name, const QString &state, int timeoutMs, const QString &prop = {},
                        const QJsonValue &value = {});
    bool xdotool(const QStringList &args);
    bool fail(const QString &error);
    void spin(int ms);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_socketPath;
    std::unique_ptr<QLocalSocket> m_socket;
    std::unique_ptr<X11Driver> m_x11;
    QString m_xdotool;
    QString m_lastError;
    int m_nextId = 0;
};
