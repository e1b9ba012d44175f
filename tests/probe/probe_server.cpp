/*
 * Serves the probe's line-based JSON protocol over a local socket. ProbeServer accepts each
 * connection and gives it a Session, which queues whole lines, parses each one as a request and
 * dispatches it through handle. Requests go to Scene queries, property reads, scrolling, a frame
 * sync or a polled wait. A session answers one request at a time: sync and wait set m_waiting,
 * which stops next from taking more lines until finishWait sends the reply and schedules next
 * again. Each handler and each poll builds a fresh Scene, so answers describe the windows at that
 * moment.
 */
#include "probe_server.h"

#include "json_value.h"
#include "scene.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <deque>

namespace probe {

namespace {

// At this interval an unchanged place reaches three polls after about 50 ms, so the 150 ms span is
// what decides stillness.
constexpr int kPollMs = 25;
// A place counts as still once it has not changed for this long, over at least three polls.
constexpr int kStillMs = 150;
// A sync fails if the window swaps no frame within this time.
constexpr int kSyncTimeoutMs = 5000;

QJsonObject failure(const QString &error) { return {{"ok", false}, {"error", error}}; }

// Adds ok: true beside whatever fields the handler gathered.
QJsonObject success(QJsonObject reply = {})
{
    reply.insert("ok", true);
    return reply;
}

// Goes into a failed wait's reply so the caller sees what was on screen instead. It holds the
// stack items from Scene's stack (given an empty name), the names of the open popups and the
// visible names.
QJsonObject screenSummary(const Scene &scene)
{
    QJsonArray popups;
    for (const QJsonValue &p : scene.openPopups())
        popups.append(p.toObject().value("name"));
    return {{"stack", scene.stack({}).value("items")}, {"popups", popups}, {"names", scene.visibleNames()}};
}

// One client connection: reads request lines and answers them one after the other; a wait holds
// the ones behind it until it is answered.
class Session : public QObject {
public:
    // The session is a child of its socket, so when the socket is deleted after a disconnect, the
    // session and its poll timer go with it.
    explicit Session(QLocalSocket *socket) : QObject(socket), m_socket(socket)
    {
        connect(socket, &QLocalSocket::readyRead, this, &Session::read);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        m_poll.setInterval(kPollMs);
        connect(&m_poll, &QTimer::timeout, this, &Session::pollWait);
    }

private:
    // Only complete lines are taken; a partial line stays in the socket buffer until a later
    // readyRead completes it. Blank lines are dropped without a reply.
    void read()
    {
        while (m_socket->canReadLine()) {
            const QByteArray line = m_socket->readLine().trimmed();
            if (!line.isEmpty())
                m_queue.push_back(line);
        }
        next();
    }

    void next()
    {
        // Stops as soon as a handled request starts a wait; the remaining lines stay queued until
        // finishWait resumes this loop.
        while (!m_waiting && !m_queue.empty()) {
            const QByteArray line = m_queue.front();
            m_queue.pop_front();
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            if (!doc.isObject()) {
                send(failure(QStringLiteral("not a JSON object: %1").arg(error.errorString())));
                continue;
            }
            m_request = doc.object();
            handle();
        }
    }

    // The id comes from m_request at send time. A wait's later reply still carries the starting
    // request's id because m_request is not replaced while m_waiting holds.
    void send(QJsonObject reply)
    {
        if (m_request.contains("id"))
            reply.insert("id", m_request.value("id"));
        m_socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        m_socket->flush();
    }

    void finishWait(const QJsonObject &reply)
    {
        m_poll.stop();
        m_waiting = false;
        send(reply);
        // next runs from a zero-length timer, so this call (possibly from inside pollWait or a
        // frame callback) returns before further queued requests are handled.
        QTimer::singleShot(0, this, &Session::next);
    }

    // Commands that need no object are answered first; every other command needs a name, so an
    // unknown command without a name is reported as needing one. find answers even when nothing
    // matches, with describe given null plus the match count, while prop and scroll fail on a
    // missing object.
    void handle()
    {
        const QString cmd = m_request.value("cmd").toString();
        const QString name = m_request.value("name").toString();
        Scene scene;
        if (cmd == QLatin1String("windows"))
            return send(success({{"windows", scene.windows()}}));
        if (cmd == QLatin1String("stack"))
            return send(success(scene.stack(name)));
        if (cmd == QLatin1String("popups"))
            return send(success({{"popups", scene.openPopups()}}));
        if (cmd == QLatin1String("names"))
            return send(success({{"names", scene.visibleNames()}}));
        if (cmd == QLatin1String("sync"))
            return sync(scene.mainWindow());
        if (cmd == QLatin1String("wait"))
            return startWait();
        if (name.isEmpty())
            return send(failure(QStringLiteral("'%1' needs a name").arg(cmd)));
        QObject *object = scene.find(name);
        if (cmd == QLatin1String("find")) {
            QJsonObject d = scene.describe(object);
            d.insert("matches", scene.count(name));
            return send(success(d));
        }
        if (!object)
            return send(failure(QStringLiteral("no object called '%1'").arg(name)));
        if (cmd == QLatin1String("prop")) {
            QString error;
            const QJsonValue value = readProperty(object, m_request.value("prop").toString(), &error);
            return send(error.isEmpty() ? success({{"value", value}}) : failure(error));
        }
        if (cmd == QLatin1String("scroll"))
            return scroll(scene, object);
        send(failure(QStringLiteral("unknown command '%1'").arg(cmd)));
    }

    // With index, only item views are accepted and positionViewAtIndex is invoked by name; without
    // it, Scene brings the object into view. The reply describes the object from a new Scene,
    // after the move.
    void scroll(const Scene &scene, QObject *object)
    {
        if (m_request.contains("index")) {
            if (!object->inherits("QQuickItemView"))
                return send(failure(QStringLiteral("'%1' is not a list or grid view").arg(object->objectName())));
            // ItemView.Contain: the row shows whole, the view moves as little as it can.
            constexpr int kContain = 4;
            QMetaObject::invokeMethod(object, "positionViewAtIndex", Q_ARG(int, m_request.value("index").toInt()),
                                      Q_ARG(int, kContain));
        } else if (!scene.scrollIntoView(object)) {
            return send(failure(QStringLiteral("'%1' is not inside a scrolling view").arg(object->objectName())));
        }
        send(success(Scene().describe(object)));
    }

    // Holds the session until the window reports a swapped frame or the timeout passes. Both the
    // signal connection and the timer belong to frame: done checks and clears frame's parent so
    // that only the first callback replies, and deleting frame disconnects the other one.
    void sync(QQuickWindow *window)
    {
        if (!window)
            return send(failure(QStringLiteral("no window is shown")));
        m_waiting = true;
        auto *frame = new QObject(this);
        const auto done = [this, frame](bool shown) {
            if (!frame->parent())
                return;
            frame->setParent(nullptr);
            frame->deleteLater();
            finishWait(shown ? success() : failure(QStringLiteral("the window drew no frame within %1 ms").arg(kSyncTimeoutMs)));
        };
        // Queued so that done runs on the session's thread even when the swap signal comes from a
        // render thread; window->update requests the frame that will emit it.
        connect(window, &QQuickWindow::frameSwapped, frame, [done] { done(true); }, Qt::QueuedConnection);
        QTimer::singleShot(kSyncTimeoutMs, frame, [done] { done(false); });
        window->update();
    }

    // The timeout defaults to 20000 ms. The first poll runs at once, so a condition that already
    // holds is answered without starting the timer.
    void startWait()
    {
        m_waiting = true;
        m_deadline = QDeadlineTimer(m_request.value("timeout").toInt(20000));
        m_polls = 0;
        m_lastPlace = {};
        m_still.start();
        pollWait();
        if (m_waiting)
            m_poll.start();
    }

    // Each poll finds the named object again and tests the requested state; if it holds, and any
    // requested property equals the value, the wait ends with the description and match count.
    // Otherwise the poll returns until the next tick, and at the deadline it fails with the last
    // description and a screen summary.
    void pollWait()
    {
        const QString name = m_request.value("name").toString();
        const QString state = m_request.value("state").toString(QStringLiteral("settled"));
        Scene scene;
        QObject *object = scene.find(name);
        const QJsonObject d = scene.describe(object);
        const bool visible = d.value("visible").toBool();

        // Stillness: the same place and opacity since the last polls.
        const QJsonObject place{{"rect", d.value("rect")}, {"opacity", d.value("opacity")}};
        // Stillness restarts whenever the rect, the opacity or the object itself changes;
        // m_lastObject is a QPointer, so a deleted object reads as null instead of dangling.
        if (place != m_lastPlace || object != m_lastObject) {
            m_lastPlace = place;
            m_lastObject = object;
            m_polls = 0;
            m_still.restart();
        }
        ++m_polls;
        // Example: with polls every 25 ms, an unchanged place has three polls at 50 ms but counts
        // as still only from the poll at about 150 ms, the seventh.
        const bool still = m_polls >= 3 && m_still.elapsed() >= kStillMs;

        bool holds = false;
        // gone holds when nothing is found or the found object is not visible; an unknown state
        // ends the wait at once with a failure.
        if (state == QLatin1String("gone"))
            holds = !object || !visible;
        else if (state == QLatin1String("exists"))
            holds = object != nullptr;
        else if (state == QLatin1String("visible"))
            holds = visible;
        else if (state == QLatin1String("settled"))
            holds = visible && d.value("settled").toBool() && !d.value("blocked").toBool() && still;
        else
            return finishWait(failure(QStringLiteral("unknown state '%1'").arg(state)));

        // The property is never checked for gone. inState records whether the state alone held, so
        // the timeout message can tell a state that never came from a property that never matched.
        const bool checksValue = state != QLatin1String("gone") && m_request.contains("prop");
        const bool inState = holds;
        QString propError;
        if (holds && checksValue) {
            const QJsonValue value = readProperty(object, m_request.value("prop").toString(), &propError);
            // Values are compared as JSON values, so the number 3 does not match the text "3".
            holds = propError.isEmpty() && value == m_request.value("value");
        }
        if (holds) {
            QJsonObject reply = d;
            reply.insert("matches", scene.count(name));
            return finishWait(success(reply));
        }
        if (!m_deadline.hasExpired())
            return;
        // Verbs for the failure text, as in "'N' did not show within 20000 ms".
        static const QHash<QString, QString> missed{
            {QStringLiteral("settled"), QStringLiteral("show, uncovered and still,")},
            {QStringLiteral("visible"), QStringLiteral("show")},
            {QStringLiteral("exists"), QStringLiteral("appear")},
            {QStringLiteral("gone"), QStringLiteral("go away")},
        };
        QString what = missed.value(state);
        if (inState && checksValue) {
            // QJsonDocument holds only arrays and objects, so the wanted value is wrapped in a
            // one-element array and the brackets are cut off; text therefore keeps its quotes and
            // a number prints bare.
            const QByteArray wanted = QJsonDocument(QJsonArray{m_request.value("value")}).toJson(QJsonDocument::Compact);
            what = QStringLiteral("reach %1 = %2").arg(m_request.value("prop").toString(),
                                                        QString::fromUtf8(wanted.mid(1, wanted.size() - 2)));
            if (!propError.isEmpty())
                what += QStringLiteral(" (%1)").arg(propError);
        }
        // The time in the message is the requested timeout, not the measured wait.
        QJsonObject reply = failure(QStringLiteral("'%1' did not %2 within %3 ms")
                                        .arg(name, what)
                                        .arg(m_request.value("timeout").toInt(20000)));
        reply.insert("last", d);
        reply.insert("screen", screenSummary(scene));
        finishWait(reply);
    }

    QLocalSocket *m_socket;
    std::deque<QByteArray> m_queue;
    QJsonObject m_request;
    bool m_waiting = false;
    QTimer m_poll;
    QDeadlineTimer m_deadline;
    QJsonObject m_lastPlace;
    QPointer<QObject> m_lastObject;
    QElapsedTimer m_still;
    int m_polls = 0;
};

} // namespace

ProbeServer::ProbeServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    // UserAccessOption restricts the socket to the user running the program.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ProbeServer::accept);
}

bool ProbeServer::listen(const QString &socketPath) { return m_server->listen(socketPath); }

QString ProbeServer::errorString() const { return m_server->errorString(); }

// Takes every pending connection; each Session lives as a child of its socket, so nothing here
// keeps a pointer to it.
void ProbeServer::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection())
        new Session(socket);
}

} // namespace probe
