// One request from arrival to reply: copied out of the HTTP layer, recorded, matched against the
// fault rules, routed to its handler (now or, for deferred handlers, later) and answered.

#include "stub_server_private.h"

#include "stub_http_writer.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QTimer>

using namespace apistub;

namespace {

// This prefix is stripped before routing, recording and fault matching, so routes and fault rules
// are written without it.
constexpr QLatin1StringView apiPrefix{"/api/v1"};
// Control routes are recognized with or without the API prefix in front.
constexpr QLatin1StringView controlPrefix{"/_stub/"};

// The HTTP layer: hands every parsed request, with its socket, to the stub.
class StubHttpServer : public QAbstractHttpServer
{
public:
    using Callback = std::function<void(const QHttpServerRequest &, QTcpSocket *)>;
    StubHttpServer(Callback callback, QObject *parent) : QAbstractHttpServer(parent), m_callback(std::move(callback)) {}

protected:
    // Every request is taken here, and the stub writes its own reply on the socket, either at once
    // or later.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        m_callback(request, socket);
        return true;
    }
    // Nothing to do, since handleRequest always returns true.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    Callback m_callback;
};

// Methods outside this list become "UNKNOWN", which matches only a route registered under that
// name.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// Only an exact, case-insensitive "close" counts; a list such as "close, upgrade" keeps the
// connection open.
bool asksToClose(const HeaderList &headers)
{
    const QByteArray *connection = findHeader(headers, "Connection");
    return connection && connection->toLower() == "close";
}

} // namespace

QAbstractHttpServer *ApiStubServer::Private::makeHttpServer(Private *d, QObject *parent)
{
    // The lambda captures the Private pointer, so that Private must outlive the HTTP server made
    // here.
    return new StubHttpServer([d](const QHttpServerRequest &request, QTcpSocket *socket) { d->handle(request, socket); },
                              parent);
}

void ApiStubServer::Private::handle(const QHttpServerRequest &httpRequest, QTcpSocket *socket)
{
    // Copy what is needed now: the request object is reused for the connection's next request.
    StubRequest request;
    request.method = methodName(httpRequest.method());
    const QUrl url = httpRequest.url();
    const QString fullPath = url.path();
    request.rawQuery = url.query(QUrl::FullyEncoded);
    request.query = QUrlQuery(request.rawQuery);
    request.headers = httpRequest.headers();
    request.body = httpRequest.body();
    request.peer = httpRequest.remoteAddress();
    // parse runs without exceptions, so failure shows up as a discarded value. The bad body is
    // only flagged here, which means the request is still recorded and fault-matched before it
    // gets its 400.
    if (!request.body.isEmpty()) {
        Json parsed = Json::parse(request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
        if (parsed.is_discarded())
            request.bodyIsMalformed = true;
        else
            request.json = std::move(parsed);
    }
    // This is read now because the request is later moved into dispatch or into a timer.
    const bool closeAfter = asksToClose(request.headers);

    // Control routes: never recorded, never faulted, loopback peers only.
    QString controlPath = fullPath;
    // "/api/v1/_stub/faults" becomes "/_stub/faults", while a bare "/_stub/faults" is used as it
    // is.
    if (controlPath.startsWith(apiPrefix + controlPrefix))
        controlPath = controlPath.mid(apiPrefix.size());
    if (controlPath.startsWith(controlPrefix)) {
        StubReply reply = StubReply::notFound();
        // A peer refused by isControlPeerAllowed gets the same 404 as an unknown control path.
        if (ApiStubServer::isControlPeerAllowed(request.peer)) {
            const Router::Match match = controlRouter.match(request.method, controlPath);
            if (match.handler) {
                request.path = controlPath;
                reply = request.bodyIsMalformed ? StubReply::message(400, QStringLiteral("The request body is not valid JSON."))
                                                : (*match.handler)(request);
            }
        }
        writeReply(socket, reply, closeAfter);
        return;
    }

    // "/api/v1x" does not count as inside the API. Paths outside it keep their full text and never
    // reach the router.
    const bool insideApi = fullPath == apiPrefix || fullPath.startsWith(apiPrefix + QLatin1Char('/'));
    request.path = insideApi ? fullPath.mid(apiPrefix.size()) : fullPath;
    // "/api/v1" on its own becomes "/".
    if (request.path.isEmpty())
        request.path = QStringLiteral("/");

    // Every non-control request is recorded, including those that a fault then answers or holds.
    recorded.append(RecordedRequest{request.method, request.path, request.rawQuery, request.query, request.headers,
                                    request.body});

    // The socket may be destroyed before a delayed or deferred reply is ready; the QPointer then
    // turns null and the reply is dropped.
    QPointer<QTcpSocket> guard(socket);
    // take uses up one of the rule's "times" even when the action lets the request through.
    const auto fault = faults.take(request.method, request.path);
    if (!fault) {
        dispatch(std::move(request), guard, insideApi, ReplyEffect::None);
        return;
    }
    std::visit(
        [&](const auto &action) {
            using A = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<A, FaultRule::Delay>) {
                // Negative delays are clamped to 0. The timer's context is the HTTP server, so it
                // does not fire once the server is gone.
                QTimer::singleShot(std::max(0, action.ms), http,
                                   [this, request = std::move(request), guard, insideApi]() mutable {
                                       // The client may have disconnected while waiting.
                                       if (guard)
                                           dispatch(std::move(request), guard, insideApi, ReplyEffect::None);
                                   });
            } else if constexpr (std::is_same_v<A, FaultRule::Status>) {
                // Status and MalformedJson faults answer without running the handler, so the
                // request changes no stored data.
                writeReply(socket, statusFaultReply(action), closeAfter);
            } else if constexpr (std::is_same_v<A, FaultRule::MalformedJson>) {
                writeReply(socket, malformedJsonReply(), closeAfter);
            } else if constexpr (std::is_same_v<A, FaultRule::WrongTypes>) {
                dispatch(std::move(request), guard, insideApi, ReplyEffect::WrongTypes);
            } else if constexpr (std::is_same_v<A, FaultRule::CloseMidReply>) {
                dispatch(std::move(request), guard, insideApi, ReplyEffect::CloseMidReply);
            } else if constexpr (std::is_same_v<A, FaultRule::NeverReply>) {
                // Held sockets never get a reply. Null entries are dropped first so the list does
                // not fill up with sockets that were already destroyed.
                heldSockets.removeAll(nullptr);
                heldSockets.append(guard);
            }
        },
        *fault);
}

void ApiStubServer::Private::dispatch(StubRequest request, QPointer<QTcpSocket> socket, bool insideApi, ReplyEffect effect)
{
    const bool closeAfter = asksToClose(request.headers);
    // This is checked here rather than in handle so that a delay fault still delays the 400.
    if (request.bodyIsMalformed) {
        finish(socket, StubReply::message(400, QStringLiteral("The request body is not valid JSON.")), effect, closeAfter);
        return;
    }
    const Router::Match match = insideApi ? router.match(request.method, request.path) : Router::Match{};
    if (!match.handler) {
        // The reply is 405 when the path matches a route under another method, and 404 otherwise.
        // The fault effect still applies, so close_mid_reply also cuts these replies.
        finish(socket,
               match.pathKnown ? StubReply::message(405, QStringLiteral("Method not allowed.")) : StubReply::notFound(),
               effect, closeAfter);
        return;
    }
    request.params = match.params;
    // The completion checks that the HTTP server still exists before using this; a lost socket is
    // handled in finish.
    QPointer<QAbstractHttpServer> alive(http);
    // The completion must be set before the handler runs, because defer() hands out this same
    // shared state.
    request.setCompletion([this, alive, socket, effect, closeAfter](StubReply reply) {
        if (alive)
            finish(socket, std::move(reply), effect, closeAfter);
    });
    // A handler that called defer() returns a placeholder that is ignored; it must send its real
    // reply later through its PendingReply.
    StubReply reply = (*match.handler)(request);
    if (!request.isDeferred())
        finish(socket, std::move(reply), effect, closeAfter);
}

void ApiStubServer::Private::finish(QTcpSocket *socket, StubReply reply, ReplyEffect effect, bool closeAfter)
{
    // Replies for a closed or destroyed socket are dropped without a word.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    switch (effect) {
    case ReplyEffect::None:
        writeReply(socket, reply, closeAfter);
        break;
    case ReplyEffect::WrongTypes:
        // Only JSON bodies with a "data" key are changed; raw bodies pass through unchanged.
        scrambleDataTypes(reply);
        writeReply(socket, reply, closeAfter);
        break;
    case ReplyEffect::CloseMidReply:
        writeReplyCutShort(socket, reply, closeAfter);
        break;
    }
}
