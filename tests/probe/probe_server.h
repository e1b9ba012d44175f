#pragma once

// The UI probe: a test tool loaded into the real, unchanged program with LD_PRELOAD. When the
// variable QUILLFEN_UI_PROBE names a local socket, it listens there as soon as the application
// object exists and answers questions about what the windows show. It never clicks or types:
// input stays real (X events from xdotool), so the app sees what a customer's hardware sends.
//
// Protocol: one JSON object per line each way; every request is answered by one reply line, in
// order. A request may carry "id", which the reply repeats. A reply has "ok": true, or "ok": false
// and "error".
//
//   {"cmd":"windows"}                       -> "windows": [{window, title, visible, exposed, dpr, width, height}]
//   {"cmd":"find", "name":N}                -> the description of N (below) and "matches"
//   {"cmd":"prop", "name":N, "prop":P}      -> "value": the property as JSON; P may be a path ("font.pixelSize")
//   {"cmd":"stack", "name":N?}              -> the screen stack (default "screenStack"): depth, busy, top, items
//   {"cmd":"popups"}                        -> "popups": the open ones [{name, type, opened, modal, rect}]
//   {"cmd":"names"}                         -> "names": objectNames of what is visible, in paint order
//   {"cmd":"scroll", "name":N}              -> moves the views around N so that N shows; its description
//   {"cmd":"scroll", "name":V, "index":I}   -> ListView/GridView V positions row I inside its area
//   {"cmd":"wait", "name":N, "state":S, "prop":P?, "value":X?, "timeout":ms}
//        S: "settled" (default: visible, not covered by a modal popup, nothing around it moving and
//        its place unchanged for a few frames), "visible", "exists" or "gone" (absent or hidden);
//        with "prop", also until that property equals "value". Replies when it holds (with N's
//        description) or at the deadline (ok false, with "last" and "screen" to say what was there).
//   {"cmd":"sync"}                          -> replies once the main window has put a new frame on screen
//
// N is an objectName, or "ancestor/name" for one inside an object called ancestor (through a
// popup to the item that opened it). Among several objects of that name the probe takes the
// visible one that is not covered by a modal popup, topmost first. A description holds: found,
// name, type, visible, enabled, opacity, settled, blocked, rect and visibleRect (logical window
// coordinates, mapped to the window's content item), inView (nothing of it clipped away),
// click {x, y} (device pixels in the window: the middle of the part that shows), dpr and window
// (the X window id, as text).

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace probe {

class ProbeServer : public QObject {
    Q_OBJECT
public:
    explicit ProbeServer(QObject *parent = nullptr);
    bool listen(const QString &socketPath);
    QString errorString() const;

private:
    void accept();

    QLocalServer *m_server;
};

} // namespace probe
