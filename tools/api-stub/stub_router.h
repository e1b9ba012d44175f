#pragma once

// The stand-in API's small routing layer: a request as the handlers see it, the reply they
// give back, and a router that matches "METHOD /path/{param}" patterns.
//
// Paths are relative to the API base path "/api/v1": a route "/tours/{id}" answers
// "GET /api/v1/tours/7" with param("id") == "7".

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace apistub {

using Json = nlohmann::ordered_json;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// The value of the first header with this name (compared without regard to case), or null.
const QByteArray *findHeader(const HeaderList &headers, QByteArrayView name);

// One reply. The body is a JSON value unless rawBody is set (fault replies use that).
struct StubReply
{
    int status = 200;
    Json body = Json::object();
    std::optional<QByteArray> rawBody;
    QByteArray contentType = "application/json";
    HeaderList extraHeaders;

    QByteArray bodyBytes() const;

    static StubReply json(int status, Json body);
    // {"message": text}
    static StubReply message(int status, const QString &text);
    static StubReply notFound();        // 404 {"message": "Not found."}
    static StubReply unauthenticated(); // 401 {"message": "Unauthenticated."}
    // 422 {"message": "The given data was invalid.", "errors": errors}; errors keeps its key order.
    static StubReply validation(Json errors);
};

// Completes a deferred request later (from a timer, another request, ...). Copyable; only the
// first send() counts. A reply for a client that has gone away is dropped quietly.
class PendingReply
{
public:
    PendingReply() = default;
    void send(StubReply reply) const;
    bool isValid() const { return bool(m_complete); }

private:
    friend class StubRequest;
    struct State;
    explicit PendingReply(std::shared_ptr<State> state) : m_complete(std::move(state)) {}
    std::shared_ptr<State> m_complete;
};

// The request as a handler sees it.
class StubRequest
{
public:
    QByteArray method;       // "GET", "POST", ...
    QString path;            // relative to /api/v1, e.g. "/auth/login"
    QString rawQuery;        // as sent, without '?'
    QUrlQuery query;
    HeaderList headers;
    QByteArray body;
    QHostAddress peer;
    QHash<QString, QString> params; // {name} parts of the matched route

    // The body parsed as JSON: nullopt when the body is empty or not JSON.
    std::optional<Json> json;
    bool bodyIsMalformed = false; // a non-empty body that is not JSON

    QByteArray header(QByteArrayView name) const; // case-insensitive; empty when absent
    bool hasHeader(QByteArrayView name) const;
    QString param(const QString &name) const { return params.value(name); }
    // The token of an "Authorization: Bearer <token>" header, empty when there is none.
    QString bearerToken() const;
    // A body member as text; nullopt when the body is not an object or the member is no string.
    std::optional<QString> stringField(const char *key) const;
    bool hasField(const char *key) const;

    // Marks the request as answered later: the handler's return value is then ignored and the
    // reply goes out when the returned PendingReply is sent.
    PendingReply defer();
    bool isDeferred() const { return m_deferred; }

    // Used by the server: what to do with the reply once it is known.
    void setCompletion(std::function<void(StubReply)> complete);

private:
    bool m_deferred = false;
    std::shared_ptr<PendingReply::State> m_completion;
};

using Handler = std::function<StubReply(StubRequest &)>;

class Router
{
public:
    // pattern: "/auth/login", "/tours/{id}", "/bookings/{id}/private-content".
    void add(QByteArray method, const QString &pattern, Handler handler);

    struct Match
    {
        const Handler *handler = nullptr;  // null when nothing matched
        QHash<QString, QString> params;
        bool pathKnown = false;            // some route has this path under another method
    };
    Match match(QByteArrayView method, const QString &path) const;

private:
    struct Route
    {
        QByteArray method;
        QStringList segments; // "{id}" segments are parameters
        Handler handler;
    };
    std::vector<Route> m_routes;
};

QStringList splitPath(const QString &path);

} // namespace apistub
