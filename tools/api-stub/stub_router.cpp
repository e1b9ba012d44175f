/*
 * Implements the reply helpers, the request accessors, deferred replies and path routing. A
 * StubReply holds either JSON or raw bytes, and raw bytes win when it is sent. setCompletion gives
 * a request shared completion state. defer marks the request deferred and hands out a PendingReply
 * on that state: its first send runs the completion and any later send is ignored. Router keeps
 * routes in insertion order and matches paths segment by segment, capturing "{name}" segments as
 * parameters.
 */
#include "stub_router.h"

namespace apistub {

QByteArray StubReply::bodyBytes() const
{
    // A raw body wins even when a JSON body is also set.
    if (rawBody)
        return *rawBody;
    const std::string text = body.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

StubReply StubReply::json(int status, Json body)
{
    StubReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

StubReply StubReply::message(int status, const QString &text)
{
    Json body = Json::object();
    body["message"] = text.toStdString();
    return json(status, std::move(body));
}

StubReply StubReply::notFound()
{
    return message(404, QStringLiteral("Not found."));
}

StubReply StubReply::unauthenticated()
{
    return message(401, QStringLiteral("Unauthenticated."));
}

StubReply StubReply::validation(Json errors)
{
    Json body = Json::object();
    body["message"] = "The given data was invalid.";
    body["errors"] = std::move(errors);
    return json(422, std::move(body));
}

// This state is shared by the request and every PendingReply copy, so one send marks all of them
// done.
struct PendingReply::State
{
    std::function<void(StubReply)> complete;
    bool done = false;
};

void PendingReply::send(StubReply reply) const
{
    // A PendingReply made before setCompletion has no state, and any send after the first is
    // dropped.
    if (!m_complete || m_complete->done)
        return;
    // done is set before the completion runs, so a send made from inside the completion is
    // ignored.
    m_complete->done = true;
    if (m_complete->complete)
        m_complete->complete(std::move(reply));
}

// Returns the first header whose name matches without regard to case; later duplicates are never
// seen.
const QByteArray *findHeader(const HeaderList &headers, QByteArrayView name)
{
    for (const auto &[key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

QByteArray StubRequest::header(QByteArrayView name) const
{
    const QByteArray *value = findHeader(headers, name);
    return value ? *value : QByteArray();
}

bool StubRequest::hasHeader(QByteArrayView name) const
{
    return findHeader(headers, name) != nullptr;
}

QString StubRequest::bearerToken() const
{
    const QByteArray value = header("Authorization");
    static constexpr QByteArrayView scheme = "Bearer ";
    // The scheme match ignores case, so "bearer abc" works; "Bearer " with nothing after it, or
    // any other scheme, gives an empty token.
    if (value.size() <= scheme.size()
        || QByteArrayView(value).first(scheme.size()).compare(scheme, Qt::CaseInsensitive) != 0)
        return {};
    return QString::fromLatin1(value.mid(scheme.size()).trimmed());
}

std::optional<QString> StubRequest::stringField(const char *key) const
{
    // Gives nothing for a missing body, a body that is not an object, or a field that is not text.
    if (!json || !json->is_object())
        return std::nullopt;
    const auto it = json->find(key);
    if (it == json->end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool StubRequest::hasField(const char *key) const
{
    // A field set to null counts as absent.
    return json && json->is_object() && json->contains(key) && !(*json)[key].is_null();
}

PendingReply StubRequest::defer()
{
    // The caller must send through the returned PendingReply, because dispatch then ignores the
    // handler's return value.
    m_deferred = true;
    return PendingReply(m_completion);
}

void StubRequest::setCompletion(std::function<void(StubReply)> complete)
{
    // Each call makes fresh state, so a PendingReply from an earlier defer keeps the old
    // completion.
    m_completion = std::make_shared<PendingReply::State>();
    m_completion->complete = std::move(complete);
}

QStringList splitPath(const QString &path)
{
    // Empty segments are dropped, so "/tours//7/" and "/tours/7" match the same routes.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

void Router::add(QByteArray method, const QString &pattern, Handler handler)
{
    // Methods are stored in upper case, and the pattern is split the same way as request paths.
    m_routes.push_back(Route{method.toUpper(), splitPath(pattern), std::move(handler)});
}

Router::Match Router::match(QByteArrayView method, const QString &path) const
{
    Match result;
    const QStringList segments = splitPath(path);
    for (const Route &route : m_routes) {
        // The segment counts must agree, so a path longer or shorter than a pattern never matches
        // it.
        if (route.segments.size() != segments.size())
            continue;
        QHash<QString, QString> params;
        bool same = true;
        for (qsizetype i = 0; i < segments.size() && same; ++i) {
            const QString &expected = route.segments.at(i);
            // A "{id}" segment captures the request's segment under "id", so /tours/{id} on
            // /tours/7 gives id=7.
            if (expected.startsWith(QLatin1Char('{')) && expected.endsWith(QLatin1Char('}')))
                params.insert(expected.mid(1, expected.size() - 2), segments.at(i));
            else
                same = expected == segments.at(i);
        }
        if (!same)
            continue;
        // A path that matches under another method only sets pathKnown and the search goes on;
        // this lets dispatch answer 405 instead of 404.
        if (QByteArrayView(route.method).compare(method, Qt::CaseInsensitive) != 0) {
            result.pathKnown = true;
            continue;
        }
        // The first route in insertion order that matches both path and method wins.
        result.handler = &route.handler;
        result.params = std::move(params);
        result.pathKnown = true;
        return result;
    }
    return result;
}

} // namespace apistub
