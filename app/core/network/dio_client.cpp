#include "core/network/dio_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QtGlobal>

#include <QByteArrayList>

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <iterator>
#include <memory>

#include "core/network/api_error_handler.h"
#include "core/network/base_url_policy.h"
#include "core/network/header_value.h"
#include "core/network/query_encoding.h"
#include "core/network/reply_ptr.h"
#include "core/network/request_phase_clock.h"
#include "core/network/session_hooks.h"
#include "core/network/transport_errors.h"

// One request's road: address (base_url_policy, query_encoding), session headers
// (session_hooks), send with our own time-outs (request_phase_clock), then the reply: a
// transport failure (transport_errors), a 2xx value, or an error status (with the 401 hook).

using nlohmann::ordered_json;
using std::chrono::milliseconds;

namespace {

// Whether fewer bytes came than the reply's Content-Length announced (only where the length counts
// the bytes we read: no content coding).
bool bodyCutShort(const QNetworkReply &reply, qsizetype bodySize)
{
    const QByteArray coding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!coding.isEmpty() && coding != "identity")
        return false;
    bool ok = false;
    const qint64 announced = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && announced >= 0 && bodySize < announced;
}

// A body of this size or more is decoded on a worker thread: decoding takes 10 to 30 ms per MB,
// and a reply of megabytes would hold the UI thread for longer than a frame may take.
constexpr qsizetype kDecodeAsideBytes = 512 * 1024;
// How much of a body is taken out of the reply in one turn of the event loop.
constexpr qint64 kBodyPieceBytes = 1024 * 1024;

// The pieces of a body as they arrived, read one character after the other as one text (an
// input iterator for the JSON parser), so that the pieces are never copied into one.
class PieceReader {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    PieceReader() = default; // the end
    explicit PieceReader(const QByteArrayList *pieces) : m_pieces(pieces) { skipEmpty(); }

    const char &operator*() const { return m_pieces->at(m_piece).constData()[m_at]; }
    PieceReader &operator++()
    {
        if (++m_at == m_pieces->at(m_piece).size()) {
            ++m_piece;
            m_at = 0;
            skipEmpty();
        }
        return *this;
    }
    PieceReader operator++(int)
    {
        PieceReader before = *this;
        ++*this;
        return before;
    }
    bool operator==(const PieceReader &other) const { return atEnd() == other.atEnd(); }

private:
    bool atEnd() const { return !m_pieces || m_piece >= m_pieces->size(); }
    void skipEmpty()
    {
        while (m_pieces && m_piece < m_pieces->size() && m_pieces->at(m_piece).isEmpty())
            ++m_piece;
    }

    const QByteArrayList *m_pieces = nullptr;
    qsizetype m_piece = 0;
    qsizetype m_at = 0;
};

// Runs on a worker thread for a large body: it touches nothing but its argument, and hands its
// result over by pointer, so that taking it on the UI thread copies nothing.
std::shared_ptr<ordered_json> decodePieces(const QByteArrayList &pieces)
{
    auto decoded = std::make_shared<ordered_json>(
        ordered_json::parse(PieceReader(&pieces), PieceReader(), nullptr, /*allow_exceptions=*/false));
    if (decoded->is_discarded())
        *decoded = QString::fromUtf8(pieces.join()).toStdString(); // not JSON: kept as text (valid UTF-8)
    return decoded;
}

ordered_json decodeBody(const QByteArray &body)
{
    if (body.isEmpty())
        return nullptr;
    ordered_json decoded = ordered_json::parse(body.cbegin(), body.cend(), nullptr, /*allow_exceptions=*/false);
    if (decoded.is_discarded())
        return QString::fromUtf8(body).toStdString(); // not JSON: kept as text (valid UTF-8)
    return decoded;
}

} // namespace

struct DioClient::State {
    std::shared_ptr<SecureKeyStore> store;
    std::shared_ptr<QNetworkAccessManager> manager;
    QString base; // without a trailing "/"
    RequestPhaseClock::Timeouts timeouts{kDefaultTimeout, kDefaultTimeout, kDefaultTimeout};
    std::function<QString()> language;
    std::optional<QSslConfiguration> ssl;
    SessionEndNotice sessionEnds;
};

DioClient::DioClient(std::shared_ptr<SecureKeyStore> secureKeyStore)
    : m_state(std::make_shared<State>())
{
    m_state->store = std::move(secureKeyStore);
    m_state->manager = std::make_shared<QNetworkAccessManager>();
    m_state->manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_state->base = base_url_policy::joinable(baseUrl());
}

// Requests still in flight keep the state (and the access manager) alive until they end.
DioClient::~DioClient() = default;

bool DioClient::isAcceptableBaseUrl(const QUrl &url)
{
    return base_url_policy::isAcceptable(url);
}

QUrl DioClient::baseUrl()
{
    const QString override = qEnvironmentVariable(kBaseUrlVariable);
    if (!override.isEmpty()) {
        if (const QUrl url = base_url_policy::parse(override); url.isValid())
            return url;
        static bool reported = false;
        if (!reported) {
            reported = true;
            std::fprintf(stderr, "%s is ignored: it must be an https URL, or http to a loopback host\n", kBaseUrlVariable);
        }
    }
    return QUrl(QString::fromLatin1(kDefaultBaseUrl));
}

QUrl DioClient::requestBaseUrl() const
{
    return QUrl(m_state->base);
}

bool DioClient::setBaseUrl(const QUrl &url)
{
    if (!isAcceptableBaseUrl(url))
        return false;
    m_state->base = base_url_policy::joinable(url);
    return true;
}

void DioClient::setTimeouts(milliseconds connect, milliseconds send, milliseconds receive)
{
    m_state->timeouts = {connect, send, receive};
}

void DioClient::setLanguageProvider(std::function<QString()> provider)
{
    m_state->language = std::move(provider);
}

void DioClient::setSslConfiguration(const QSslConfiguration &configuration)
{
    m_state->ssl = configuration;
}

void DioClient::setNetworkAccessManager(std::shared_ptr<QNetworkAccessManager> manager)
{
    if (!manager)
        return;
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_state->manager = std::move(manager);
}

QNetworkAccessManager *DioClient::networkAccessManager() const
{
    return m_state->manager.get();
}

SessionEndNotice *DioClient::sessionEndNotice() const
{
    return &m_state->sessionEnds;
}

QByteArray DioClient::encodeQuery(const ordered_json &queryParameters)
{
    return encodeQueryParameters(queryParameters);
}

QCoro::Task<HttpResponse> DioClient::get(QString path, ordered_json queryParameters)
{
    std::shared_ptr<State> state = m_state;
    const QByteArray query = encodeQuery(queryParameters);
    co_return co_await send(std::move(state), QByteArrayLiteral("GET"), std::move(path), query, std::nullopt);
}

QCoro::Task<HttpResponse> DioClient::post(QString path, std::optional<ordered_json> data,
                                          QList<QPair<QByteArray, QByteArray>> extraHeaders, QDeadlineTimer deadline)
{
    std::shared_ptr<State> state = m_state;
    // Without data the POST goes out with an empty body ("Content-Length: 0").
    QByteArray body;
    if (data)
        body = QByteArray::fromStdString(data->dump());
    co_return co_await send(std::move(state), QByteArrayLiteral("POST"), std::move(path), QByteArray(), std::move(body),
                            std::move(extraHeaders), deadline);
}

QCoro::Task<HttpResponse> DioClient::send(std::shared_ptr<State> state, QByteArray verb, QString path,
                                          QByteArray query, std::optional<QByteArray> body,
                                          QList<QPair<QByteArray, QByteArray>> extraHeaders, QDeadlineTimer deadline)
{
    QNetworkRequest request(base_url_policy::requestUrl(state->base, path, query));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(0); // our own clocks below
    if (state->ssl)
        request.setSslConfiguration(*state->ssl);
    for (const auto &[name, value] : extraHeaders) {
        if (name.isEmpty() || !isSafeHeaderValue(name) || name.contains(':') || !isSafeHeaderValue(value))
            throw HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("A request header cannot be sent"));
        request.setRawHeader(name, value);
    }

    const session_hooks::RequestHeaders headers = co_await session_hooks::readRequestHeaders(state->store, state->language);
    if (!headers.authorization.isEmpty())
        request.setRawHeader("Authorization", headers.authorization);
    request.setRawHeader("Accept-Language", headers.acceptLanguage);

    ReplyPtr reply(verb == "POST" ? state->manager->post(request, body.value_or(QByteArray()))
                                  : state->manager->get(request));
    QStringList sslErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(), [&sslErrors](const QList<QSslError> &errors) {
        for (const QSslError &error : errors)
            sslErrors << error.errorString(); // certificate problems only: no URL, no personal data
    });
    RequestPhaseClock clock(reply.get(), state->timeouts, body.has_value() && !body->isEmpty(), deadline);

    co_await reply.get();
    clock.stop();

    const QNetworkReply::NetworkError code = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    if (const auto phase = clock.expired(); phase && code == QNetworkReply::OperationCanceledError)
        throw RequestPhaseClock::timeoutError(*phase, clock.expiredAfter());
    if (isTransportError(code) || status == 0)
        throw transportError(code == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : code,
                             status != 0 || clock.replyStarted(), sslErrors);

    // The body is taken a piece at a time, with a turn of the event loop between two pieces:
    // copying megabytes out of the reply at once holds the UI thread (mostly for the pages the
    // copy touches first).
    QByteArrayList pieces;
    qsizetype bodySize = 0;
    while (reply->bytesAvailable() > 0) {
        pieces << reply->read(kBodyPieceBytes);
        bodySize += pieces.constLast().size();
        if (reply->bytesAvailable() > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    // Qt may hand over a body that the connection cut short as if it were whole.
    if (bodyCutShort(*reply, bodySize))
        throw transportError(QNetworkReply::RemoteHostClosedError, /*replyStarted=*/true, sslErrors);

    HttpResponse response;
    response.statusCode = status;
    response.headers = reply->rawHeaderPairs();
    if (bodySize >= kDecodeAsideBytes) {
        QFuture<std::shared_ptr<ordered_json>> decoding = QtConcurrent::run(decodePieces, std::move(pieces));
        pieces.clear();
        const std::shared_ptr<ordered_json> decoded = co_await decoding;
        response.data = std::move(*decoded);
    } else {
        response.data = decodeBody(pieces.size() == 1 ? pieces.constFirst() : pieces.join());
        pieces.clear();
    }
    if (status >= 200 && status <= 299)
        co_return response;

    HttpError error(HttpErrorType::badResponse, std::move(response));
    // The caller gets the error whatever the hook does; a session it ended is announced first.
    if (status == 401) {
        const bool ended = co_await session_hooks::endSessionAfterUnauthorized(state->store, headers.sentToken);
        if (ended)
            emit state->sessionEnds.sessionEnded(ApiErrorHandler::toFailure(error).message);
    }
    throw error;
}
