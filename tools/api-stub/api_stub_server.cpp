#include "api_stub_server.h"

#include "stub_context.h"
#include "stub_router.h"
#include "stub_store.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

using namespace apistub;

namespace {

constexpr QLatin1StringView apiPrefix{"/api/v1"};
constexpr QLatin1StringView controlPrefix{"/_stub/"};

QByteArray findHeader(const HeaderList &headers, QByteArrayView name, bool *found = nullptr)
{
    for (const auto &[key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return value;
        }
    }
    if (found)
        *found = false;
    return {};
}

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

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 500: return "Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

bool globMatches(const QString &pattern, const QString &path)
{
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')))
        return pattern == path;
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(path).hasMatch();
}

// Every scalar under "data" gets a value of another JSON type.
void scrambleTypes(Json &value)
{
    if (value.is_object() || value.is_array()) {
        for (Json &element : value)
            scrambleTypes(element);
    } else if (value.is_number()) {
        value = Json::array({value});
    } else if (value.is_string()) {
        value = Json(qint64(value.get<std::string>().size()));
    } else if (value.is_boolean()) {
        value = Json(value.get<bool>() ? "true" : "false");
    } else if (value.is_null()) {
        value = Json(false);
    }
}

QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

enum class PostProcess { None, WrongTypes, CloseMidReply };

} // namespace

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    return findHeader(headers, name);
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    bool found = false;
    findHeader(headers, name, &found);
    return found;
}

// The HTTP layer: hands every parsed request, with its socket, to the stub.
class StubHttpServer : public QAbstractHttpServer
{
public:
    using Callback = std::function<void(const QHttpServerRequest &, QTcpSocket *)>;
    StubHttpServer(Callback callback, QObject *parent)
        : QAbstractHttpServer(parent), m_callback(std::move(callback))
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        m_callback(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    Callback m_callback;
};

class ApiStubServer::Private
{
public:
    explicit Private(ApiStubServer *q)
        : q(q)
        , context(router, store, [this] { return tokenLifetime; })
    {
        http = new StubHttpServer(
            [this](const QHttpServerRequest &request, QTcpSocket *socket) { handle(request, socket); },
            q);
        registerAuthRoutes(context);
        registerTourRoutes(context);
        registerBookingRoutes(context);
        registerControlRoutes();
    }

    void handle(const QHttpServerRequest &request, QTcpSocket *socket);
    void dispatch(StubRequest request, QPointer<QTcpSocket> socket, bool insideApi, PostProcess post);
    void finish(QTcpSocket *socket, StubReply reply, PostProcess post, bool closeAfter);
    static void writeReply(QTcpSocket *socket, const StubReply &reply, PostProcess post, bool closeAfter);
    std::optional<FaultRule::Action> takeFault(const QByteArray &method, const QString &path);
    void registerControlRoutes();
    static std::optional<FaultRule> faultFromJson(const Json &json, QString *problem);

    ApiStubServer *q;
    StubStore store;
    Router router;
    Router controlRouter;
    StubContext context;
    std::chrono::seconds tokenLifetime = ApiStubServer::defaultTokenLifetime;
    QList<RecordedRequest> recorded;
    QList<FaultRule> faults;
    QList<QPointer<QTcpSocket>> heldSockets;
    StubHttpServer *http = nullptr;
    QPointer<QTcpServer> plainServer;
    QPointer<QSslServer> tlsServer;
};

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
    if (!request.body.isEmpty()) {
        Json parsed = Json::parse(request.body.constData(),
                                  request.body.constData() + request.body.size(), nullptr, false);
        if (parsed.is_discarded())
            request.bodyIsMalformed = true;
        else
            request.json = std::move(parsed);
    }
    const bool closeAfter = findHeader(request.headers, "Connection").toLower() == "close";

    // Control routes: never recorded, never faulted, loopback peers only.
    QString controlPath = fullPath;
    if (controlPath.startsWith(apiPrefix + controlPrefix))
        controlPath = controlPath.mid(apiPrefix.size());
    if (controlPath.startsWith(controlPrefix)) {
        StubReply reply = StubReply::notFound();
        if (ApiStubServer::isControlPeerAllowed(request.peer)) {
            const Router::Match match = controlRouter.match(request.method, controlPath);
            if (match.handler) {
                request.path = controlPath;
                reply = request.bodyIsMalformed
                    ? StubReply::message(400, QStringLiteral("The request body is not valid JSON."))
                    : (*match.handler)(request);
            }
        }
        writeReply(socket, reply, PostProcess::None, closeAfter);
        return;
    }

    const bool insideApi = fullPath == apiPrefix || fullPath.startsWith(apiPrefix + QLatin1Char('/'));
    request.path = insideApi ? fullPath.mid(apiPrefix.size()) : fullPath;
    if (request.path.isEmpty())
        request.path = QStringLiteral("/");

    recorded.append(RecordedRequest{request.method, request.path, request.rawQuery, request.query,
                                    request.headers, request.body});

    QPointer<QTcpSocket> guard(socket);
    const auto fault = takeFault(request.method, request.path);
    if (!fault) {
        dispatch(std::move(request), guard, insideApi, PostProcess::None);
        return;
    }
    std::visit(
        [&](const auto &action) {
            using A = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<A, FaultRule::Delay>) {
                QTimer::singleShot(std::max(0, action.ms), http,
                                   [this, request = std::move(request), guard, insideApi]() mutable {
                                       if (guard)
                                           dispatch(std::move(request), guard, insideApi,
                                                    PostProcess::None);
                                   });
            } else if constexpr (std::is_same_v<A, FaultRule::Status>) {
                StubReply reply;
                reply.status = action.code;
                reply.contentType = action.contentType;
                if (action.body)
                    reply.rawBody = *action.body;
                else
                    reply.body = Json::object({{"message", reasonPhrase(action.code).toStdString()}});
                writeReply(socket, reply, PostProcess::None, closeAfter);
            } else if constexpr (std::is_same_v<A, FaultRule::MalformedJson>) {
                StubReply reply;
                reply.rawBody = QByteArray(R"({"success": true, "message": "OK", "data": {"id": 1, "token": )");
                writeReply(socket, reply, PostProcess::None, closeAfter);
            } else if constexpr (std::is_same_v<A, FaultRule::WrongTypes>) {
                dispatch(std::move(request), guard, insideApi, PostProcess::WrongTypes);
            } else if constexpr (std::is_same_v<A, FaultRule::CloseMidReply>) {
                dispatch(std::move(request), guard, insideApi, PostProcess::CloseMidReply);
            } else if constexpr (std::is_same_v<A, FaultRule::NeverReply>) {
                heldSockets.removeAll(nullptr);
                heldSockets.append(guard);
            }
        },
        *fault);
}

void ApiStubServer::Private::dispatch(StubRequest request, QPointer<QTcpSocket> socket,
                                      bool insideApi, PostProcess post)
{
    const bool closeAfter = findHeader(request.headers, "Connection").toLower() == "close";
    if (request.bodyIsMalformed) {
        finish(socket, StubReply::message(400, QStringLiteral("The request body is not valid JSON.")),
               post, closeAfter);
        return;
    }
    const Router::Match match = insideApi ? router.match(request.method, request.path) : Router::Match{};
    if (!match.handler) {
        finish(socket,
               match.pathKnown ? StubReply::message(405, QStringLiteral("Method not allowed."))
                               : StubReply::notFound(),
               post, closeAfter);
        return;
    }
    request.params = match.params;
    QPointer<StubHttpServer> alive(http);
    request.setCompletion([this, alive, socket, post, closeAfter](StubReply reply) {
        if (alive)
            finish(socket, std::move(reply), post, closeAfter);
    });
    StubReply reply = (*match.handler)(request);
    if (!request.isDeferred())
        finish(socket, std::move(reply), post, closeAfter);
}

void ApiStubServer::Private::finish(QTcpSocket *socket, StubReply reply, PostProcess post,
                                    bool closeAfter)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (post == PostProcess::WrongTypes && !reply.rawBody && reply.body.is_object()
        && reply.body.contains("data"))
        scrambleTypes(reply.body["data"]);
    writeReply(socket, reply, post, closeAfter);
}

void ApiStubServer::Private::writeReply(QTcpSocket *socket, const StubReply &reply,
                                        PostProcess post, bool closeAfter)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QByteArray body = reply.bodyBytes();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
        + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto &[key, value] : reply.extraHeaders)
        head += key + ": " + value + "\r\n";
    head += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";

    if (post == PostProcess::CloseMidReply) {
        // The status line and part of the headers, then the connection is reset. (Cutting the
        // body instead is not reliably seen as an error: Qt's client at times delivers a body cut
        // short after a complete header block as a finished reply.)
        const qsizetype statusLine = head.indexOf("\r\n") + 2;
        socket->write(head.left(statusLine + (head.size() - statusLine) / 2));
        socket->flush();
        // Reset rather than close: with a plain close some clients take the truncated body
        // for a complete one.
        const qintptr descriptor = socket->socketDescriptor();
        if (descriptor != -1) {
            const struct linger reset = {1, 0};
            ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        socket->abort();
        return;
    }
    socket->write(head + body);
    if (closeAfter)
        socket->disconnectFromHost();
}

std::optional<FaultRule::Action> ApiStubServer::Private::takeFault(const QByteArray &method,
                                                                   const QString &path)
{
    for (qsizetype i = 0; i < faults.size(); ++i) {
        FaultRule &rule = faults[i];
        if (!rule.method.isEmpty()
            && rule.method.compare(QString::fromLatin1(method), Qt::CaseInsensitive) != 0)
            continue;
        if (!globMatches(rule.path, path))
            continue;
        FaultRule::Action action = rule.action;
        if (rule.times > 0 && --rule.times == 0)
            faults.removeAt(i);
        return action;
    }
    return std::nullopt;
}

std::optional<FaultRule> ApiStubServer::Private::faultFromJson(const Json &json, QString *problem)
{
    auto fail = [problem](const char *text) {
        *problem = QString::fromLatin1(text);
        return std::nullopt;
    };
    if (!json.is_object())
        return fail("the rule must be an object");
    FaultRule rule;
    if (json.contains("method") && !json["method"].is_null()) {
        if (!json["method"].is_string())
            return fail("\"method\" must be text");
        rule.method = QString::fromStdString(json["method"].get<std::string>());
    }
    if (!json.contains("path") || !json["path"].is_string())
        return fail("\"path\" is required");
    rule.path = QString::fromStdString(json["path"].get<std::string>());
    if (json.contains("times") && !json["times"].is_null()) {
        if (!json["times"].is_number_integer())
            return fail("\"times\" must be an integer");
        rule.times = json["times"].get<int>();
        if (rule.times == 0 || rule.times < -1)
            return fail("\"times\" must be positive or -1");
    }
    if (!json.contains("action") || !json["action"].is_object())
        return fail("\"action\" is required");
    const Json &action = json["action"];
    if (!action.contains("type") || !action["type"].is_string())
        return fail("\"action\".\"type\" is required");
    const std::string type = action["type"].get<std::string>();
    if (type == "delay") {
        if (!action.contains("ms") || !action["ms"].is_number_integer() || action["ms"].get<int>() < 0)
            return fail("a delay needs \"ms\" (0 or more)");
        rule.action = FaultRule::Delay{action["ms"].get<int>()};
    } else if (type == "status") {
        FaultRule::Status status;
        if (action.contains("status")) {
            if (!action["status"].is_number_integer() || action["status"].get<int>() < 100
                || action["status"].get<int>() > 599)
                return fail("\"status\" must be an HTTP status code");
            status.code = action["status"].get<int>();
        }
        if (action.contains("body")) {
            const Json &body = action["body"];
            status.body = body.is_string() ? QByteArray::fromStdString(body.get<std::string>())
                                           : QByteArray::fromStdString(body.dump());
        }
        if (action.contains("content_type")) {
            if (!action["content_type"].is_string())
                return fail("\"content_type\" must be text");
            status.contentType = QByteArray::fromStdString(action["content_type"].get<std::string>());
        }
        rule.action = status;
    } else if (type == "malformed_json") {
        rule.action = FaultRule::MalformedJson{};
    } else if (type == "wrong_types") {
        rule.action = FaultRule::WrongTypes{};
    } else if (type == "close_mid_reply") {
        rule.action = FaultRule::CloseMidReply{};
    } else if (type == "never_reply") {
        rule.action = FaultRule::NeverReply{};
    } else {
        return fail("unknown action type");
    }
    return rule;
}

void ApiStubServer::Private::registerControlRoutes()
{
    controlRouter.add("POST", QStringLiteral("/_stub/verify-email"), [this](StubRequest &request) {
        const auto email = request.stringField("email");
        if (!email || email->trimmed().isEmpty())
            return StubReply::validation(Json::object({{"email", Json::array({"validation.required"})}}));
        if (!q->markEmailVerified(*email))
            return StubReply::message(404, QStringLiteral("No such account."));
        return StubReply::message(200, QStringLiteral("Email verified."));
    });
    controlRouter.add("POST", QStringLiteral("/_stub/faults"), [this](StubRequest &request) {
        QString problem;
        const auto rule = faultFromJson(request.json.value_or(Json()), &problem);
        if (!rule)
            return StubReply::message(400, QStringLiteral("Invalid fault rule: ") + problem + u'.');
        faults.append(*rule);
        return StubReply::message(201, QStringLiteral("Fault added."));
    });
    controlRouter.add("DELETE", QStringLiteral("/_stub/faults"), [this](StubRequest &) {
        faults.clear();
        return StubReply::message(200, QStringLiteral("Faults cleared."));
    });
    controlRouter.add("POST", QStringLiteral("/_stub/reset"), [this](StubRequest &) {
        q->reset();
        return StubReply::message(200, QStringLiteral("Reset to the seed data."));
    });
    controlRouter.add("POST", QStringLiteral("/_stub/booking-list-shape"), [this](StubRequest &request) {
        const QString shape = request.stringField("shape").value_or(QString());
        if (shape == QLatin1String("bookings"))
            q->setBookingListShape(BookingListShape::Bookings);
        else if (shape == QLatin1String("paged"))
            q->setBookingListShape(BookingListShape::Paged);
        else if (shape == QLatin1String("data"))
            q->setBookingListShape(BookingListShape::Data);
        else
            return StubReply::message(400, QStringLiteral("\"shape\" must be \"bookings\", \"paged\" or \"data\"."));
        return StubReply::message(200, QStringLiteral("Booking list shape set."));
    });
    controlRouter.add("POST", QStringLiteral("/_stub/token-lifetime"), [this](StubRequest &request) {
        const Json body = request.json.value_or(Json());
        if (!body.is_object() || !body.contains("seconds") || !body["seconds"].is_number_integer()
            || body["seconds"].get<qint64>() < 0)
            return StubReply::message(400, QStringLiteral("\"seconds\" must be 0 or more."));
        tokenLifetime = std::chrono::seconds(body["seconds"].get<qint64>());
        return StubReply::message(200, QStringLiteral("Token lifetime set."));
    });
}

// ---------------------------------------------------------------------------------------------

ApiStubServer::ApiStubServer(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this))
{
}

ApiStubServer::~ApiStubServer()
{
    // Close every connection before the state the callbacks use goes away.
    delete d->http;
    d->http = nullptr;
}

bool ApiStubServer::listen(quint16 port)
{
    if (d->plainServer)
        return false;
    auto *server = new QTcpServer(d->http);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << "api-stub: cannot listen:" << server->errorString();
        delete server;
        return false;
    }
    d->http->bind(server);
    d->plainServer = server;
    return true;
}

quint16 ApiStubServer::port() const
{
    return d->plainServer ? d->plainServer->serverPort() : 0;
}

QUrl ApiStubServer::baseUrl() const
{
    if (!d->plainServer)
        return {};
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(d->plainServer->serverPort()));
}

QSslCertificate ApiStubServer::tlsCertificate()
{
    return QSslCertificate(readResource(QStringLiteral(":/api-stub/certs/stub-cert.pem")), QSsl::Pem);
}

bool ApiStubServer::listenTls(quint16 port)
{
    if (d->tlsServer)
        return false;
    if (!QSslSocket::supportsSsl()) {
        qWarning().noquote() << "api-stub: no TLS support available";
        return false;
    }
    const QSslKey key(readResource(QStringLiteral(":/api-stub/certs/stub-key.pem")), QSsl::Rsa,
                      QSsl::Pem, QSsl::PrivateKey);
    const QSslCertificate certificate = tlsCertificate();
    if (key.isNull() || certificate.isNull()) {
        qWarning().noquote() << "api-stub: the test certificate cannot be loaded";
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto *server = new QSslServer(d->http);
    server->setSslConfiguration(configuration);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << "api-stub: cannot listen:" << server->errorString();
        delete server;
        return false;
    }
    d->http->bind(server);
    d->tlsServer = server;
    return true;
}

QUrl ApiStubServer::tlsBaseUrl() const
{
    if (!d->tlsServer)
        return {};
    return QUrl(QStringLiteral("https://127.0.0.1:%1/api/v1").arg(d->tlsServer->serverPort()));
}

void ApiStubServer::setDataFile(const QString &path)
{
    d->store.setDataFile(path);
}

QString ApiStubServer::dataFile() const
{
    return d->store.dataFile();
}

void ApiStubServer::reset()
{
    d->store.resetToSeed();
    d->faults.clear();
    d->recorded.clear();
    d->tokenLifetime = defaultTokenLifetime;
    d->context.bookingListShape = BookingListShape::Bookings;
}

void ApiStubServer::setBookingListShape(BookingListShape shape)
{
    d->context.bookingListShape = shape;
}

ApiStubServer::BookingListShape ApiStubServer::bookingListShape() const
{
    return d->context.bookingListShape;
}

bool ApiStubServer::markEmailVerified(const QString &email)
{
    Json *customer = d->store.findCustomerByEmail(email);
    if (!customer)
        return false;
    (*customer)["email_verified"] = true;
    (*customer)["status"] = "active";
    d->store.save();
    return true;
}

void ApiStubServer::addFault(const FaultRule &rule)
{
    if (rule.times == 0)
        return;
    d->faults.append(rule);
}

void ApiStubServer::clearFaults()
{
    d->faults.clear();
}

QList<RecordedRequest> ApiStubServer::requests() const
{
    return d->recorded;
}

void ApiStubServer::clearRequests()
{
    d->recorded.clear();
}

QString ApiStubServer::issueToken(const QString &email)
{
    const Json *customer = d->store.findCustomerByEmail(email);
    if (!customer)
        return {};
    return d->store.issueToken((*customer)["id"].get<qint64>());
}

void ApiStubServer::revokeToken(const QString &token)
{
    d->store.revokeToken(token);
}

void ApiStubServer::setTokenLifetime(std::chrono::seconds lifetime)
{
    d->tokenLifetime = lifetime;
}

std::chrono::seconds ApiStubServer::tokenLifetime() const
{
    return d->tokenLifetime;
}

bool ApiStubServer::isControlPeerAllowed(const QHostAddress &peer)
{
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(v4).isLoopback();
    return peer.isLoopback();
}
