#include "core/network/dio_client.h"

#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QtGlobal>

#include <QCoroNetworkReply>

#include <array>
#include <cstdio>

#include "core/errors/exceptions.h"
#include "core/platform/secure_key_store.h"

using nlohmann::ordered_json;
using std::chrono::milliseconds;

namespace {

const QString kTokenKey = QStringLiteral("auth_token");
const QString kUserKey = QStringLiteral("user_data");
const QString kLanguageKey = QStringLiteral("selected_language");

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        if (reply) {
            reply->disconnect();
            reply->deleteLater();
        }
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A header value must not be able to end the header (CR, LF) or hide bytes (NUL).
bool isSafeHeaderValue(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

QByteArray queryValue(const ordered_json &value)
{
    if (value.is_string())
        return QUrl::toPercentEncoding(QString::fromStdString(value.get_ref<const std::string &>()));
    // Numbers, booleans, objects: their JSON text (strings inside an object are JSON-quoted).
    return QUrl::toPercentEncoding(QString::fromStdString(value.dump(-1, ' ', false, ordered_json::error_handler_t::replace)));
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

QString errorName(QNetworkReply::NetworkError code)
{
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return key ? QString::fromLatin1(key) : QStringLiteral("NetworkError %1").arg(int(code));
}

// How a request that produced no usable reply is reported. The message never holds the URL,
// headers or body (Qt's errorString() holds the URL, so it is not used).
//   connection refused, host not found, proxy failures  -> connectionError
//   the system's own socket time-out                    -> connectionTimeout
//   secure handshake failed (untrusted certificate ...) -> unknown, "HandshakeException: ..."
//   closed by the server before a reply, network down,
//   temporary or unknown network failure                -> unknown, "SocketException: ..."
//   closed by the server in the middle of a reply       -> unknown, "HttpException: ..."
//   aborted by someone else than our time-outs          -> cancel
//   anything else (protocol faults, ...)                -> unknown, "HttpException: <Qt's name>"
HttpError transportError(QNetworkReply::NetworkError code, bool replyStarted, const QStringList &sslErrors)
{
    const QString name = errorName(code);
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return HttpError(HttpErrorType::connectionError, std::nullopt, QStringLiteral("Connection failed (%1)").arg(name));
    case QNetworkReply::TimeoutError:
        return HttpError(HttpErrorType::connectionTimeout, std::nullopt, QStringLiteral("Connection timed out (%1)").arg(name));
    case QNetworkReply::OperationCanceledError:
        return HttpError(HttpErrorType::cancel, std::nullopt, QStringLiteral("Request aborted"));
    case QNetworkReply::SslHandshakeFailedError:
        return HttpError(HttpErrorType::unknown, std::nullopt,
                         QStringLiteral("HandshakeException: %1").arg(sslErrors.isEmpty() ? name : sslErrors.join(QLatin1String("; "))));
    case QNetworkReply::RemoteHostClosedError:
        if (replyStarted)
            return HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("HttpException: Connection closed while receiving data"));
        return HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("SocketException: Connection closed by the server (%1)").arg(name));
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("SocketException: %1").arg(name));
    default:
        return HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("HttpException: %1").arg(name));
    }
}

// Errors that come from the transport rather than from an HTTP status.
bool isTransportError(QNetworkReply::NetworkError code)
{
    return code != QNetworkReply::NoError
        && !(code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
        && !(code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

// Our own connect, send and receive time-outs. Qt's transfer time-out cannot tell them apart
// and reports its expiry like a cancel.
//   connecting: from the start until the connection is up (secure handshake done, or the
//               request head written);
//   sending:    while the body goes out, restarted whenever more of it was written;
//   receiving:  from the whole request having been written (or the first reply data) until the
//               reply is complete, restarted whenever reply data arrives.
// On expiry the reply is aborted on the next turn of the event loop with the phase noted.
class PhaseClock {
public:
    enum Phase { connecting = 0, sending = 1, receiving = 2 };

    PhaseClock(QNetworkReply *reply, std::array<milliseconds, 3> timeouts, bool hasBody)
        : m_reply(reply), m_timeouts(timeouts), m_hasBody(hasBody)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_expired = m_phase;
            // Not from inside the timer's own signal: finishing the reply resumes the request,
            // which destroys this clock.
            QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
        const auto connected = [this] { enter(m_hasBody ? sending : receiving); };
        QObject::connect(reply, &QNetworkReply::encrypted, &m_timer, connected);
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_timer, [this](qint64 sent, qint64 total) {
            if (total > 0 && sent >= total)
                enter(receiving);
            else if (sent > 0)
                enter(sending);
        });
        // Qt reports the request as sent once the head is written, before the body has gone out.
        QObject::connect(reply, &QNetworkReply::requestSent, &m_timer, connected);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_timer, [this] {
            m_replyStarted |= m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
            enter(receiving);
        });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_timer, [this] {
            m_replyStarted = true;
            enter(receiving);
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &m_timer, [this](qint64 received) {
            m_replyStarted |= received > 0;
            enter(receiving);
        });
        arm();
    }

    std::optional<Phase> expired() const { return m_expired; }
    // Whether any part of a reply arrived (Qt may have retried the request since).
    bool replyStarted() const { return m_replyStarted; }
    void stop() { m_timer.stop(); }

private:
    // Moves forward only; entering the current phase again restarts its clock.
    void enter(Phase phase)
    {
        if (m_expired || phase < m_phase)
            return;
        m_phase = phase;
        arm();
    }

    void arm()
    {
        const milliseconds timeout = m_timeouts[m_phase];
        if (timeout.count() > 0)
            m_timer.start(timeout);
        else
            m_timer.stop();
    }

    QPointer<QNetworkReply> m_reply;
    std::array<milliseconds, 3> m_timeouts;
    bool m_hasBody;
    QTimer m_timer;
    Phase m_phase = connecting;
    std::optional<Phase> m_expired;
    bool m_replyStarted = false;
};

HttpError timeoutError(PhaseClock::Phase phase, milliseconds limit)
{
    switch (phase) {
    case PhaseClock::connecting:
        return HttpError(HttpErrorType::connectionTimeout, std::nullopt,
                         QStringLiteral("The connection was not up within %1 ms").arg(limit.count()));
    case PhaseClock::sending:
        return HttpError(HttpErrorType::sendTimeout, std::nullopt,
                         QStringLiteral("Sending the request stalled for %1 ms").arg(limit.count()));
    case PhaseClock::receiving:
        break;
    }
    return HttpError(HttpErrorType::receiveTimeout, std::nullopt,
                     QStringLiteral("No reply data for %1 ms").arg(limit.count()));
}

std::optional<QUrl> parseBaseUrl(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!DioClient::isAcceptableBaseUrl(url))
        return std::nullopt;
    return url;
}

QString baseString(const QUrl &url)
{
    QString text = url.toString(QUrl::FullyEncoded);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace

struct DioClient::State {
    std::shared_ptr<SecureKeyStore> store;
    std::shared_ptr<QNetworkAccessManager> manager;
    QString base; // without a trailing "/"
    std::array<milliseconds, 3> timeouts{kDefaultTimeout, kDefaultTimeout, kDefaultTimeout};
    std::function<QString()> language;
    std::optional<QSslConfiguration> ssl;
};

DioClient::DioClient(std::shared_ptr<SecureKeyStore> secureKeyStore)
    : m_state(std::make_shared<State>())
{
    m_state->store = std::move(secureKeyStore);
    m_state->manager = std::make_shared<QNetworkAccessManager>();
    m_state->manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_state->base = baseString(baseUrl());
}

// Requests still in flight keep the state (and the access manager) alive until they end.
DioClient::~DioClient() = default;

bool DioClient::isAcceptableBaseUrl(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

QUrl DioClient::baseUrl()
{
    const QString override = qEnvironmentVariable(kBaseUrlVariable);
    if (!override.isEmpty()) {
        if (const auto url = parseBaseUrl(override))
            return *url;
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
    m_state->base = baseString(url);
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

QByteArray DioClient::encodeQuery(const ordered_json &queryParameters)
{
    if (queryParameters.is_null())
        return {};
    if (!queryParameters.is_object())
        throw TypeConversionError(QStringLiteral("Query parameters must be a JSON object"));
    QByteArray query;
    const auto add = [&query](const QByteArray &key, const ordered_json &value) {
        if (value.is_null())
            return;
        if (!query.isEmpty())
            query += '&';
        query += key + '=' + queryValue(value);
    };
    for (const auto &[name, value] : queryParameters.items()) {
        const QByteArray key = QUrl::toPercentEncoding(QString::fromStdString(name));
        if (value.is_array()) {
            for (const auto &element : value)
                add(key, element);
        } else {
            add(key, value);
        }
    }
    return query;
}

QCoro::Task<HttpResponse> DioClient::get(QString path, ordered_json queryParameters)
{
    std::shared_ptr<State> state = m_state;
    const QByteArray query = encodeQuery(queryParameters);
    co_return co_await send(std::move(state), QByteArrayLiteral("GET"), std::move(path), query, std::nullopt);
}

QCoro::Task<HttpResponse> DioClient::post(QString path, std::optional<ordered_json> data,
                                          QList<QPair<QByteArray, QByteArray>> extraHeaders)
{
    std::shared_ptr<State> state = m_state;
    // Without data the POST goes out with an empty body ("Content-Length: 0").
    QByteArray body;
    if (data)
        body = QByteArray::fromStdString(data->dump());
    co_return co_await send(std::move(state), QByteArrayLiteral("POST"), std::move(path), QByteArray(), std::move(body),
                            std::move(extraHeaders));
}

QCoro::Task<HttpResponse> DioClient::send(std::shared_ptr<State> state, QByteArray verb, QString path,
                                          QByteArray query, std::optional<QByteArray> body,
                                          QList<QPair<QByteArray, QByteArray>> extraHeaders)
{
    QUrl url(state->base + path);
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);

    QNetworkRequest request(url);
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

    // Request hook: the token and the language, read afresh for every request.
    std::optional<QString> sentToken;
    std::optional<QString> storedLanguage;
    try {
        sentToken = co_await state->store->read(kTokenKey);
        storedLanguage = co_await state->store->read(kLanguageKey);
    } catch (...) {
        // A locked or missing keychain: the request does not go out half-dressed.
        throw HttpError(HttpErrorType::unknown, std::nullopt, kHttpErrorKeyStoreUnreadable);
    }
    if (sentToken) {
        const QByteArray authorization = "Bearer " + sentToken->toUtf8();
        if (!isSafeHeaderValue(authorization))
            throw HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("The stored token cannot be sent in a header"));
        request.setRawHeader("Authorization", authorization);
    }
    QByteArray language;
    if (storedLanguage && !storedLanguage->isEmpty())
        language = storedLanguage->toUtf8();
    else if (state->language)
        language = state->language().toUtf8();
    if (language.isEmpty() || !isSafeHeaderValue(language))
        language = "en";
    request.setRawHeader("Accept-Language", language);

    ReplyPtr reply(verb == "POST" ? state->manager->post(request, body.value_or(QByteArray()))
                                  : state->manager->get(request));
    QStringList sslErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(), [&sslErrors](const QList<QSslError> &errors) {
        for (const QSslError &error : errors)
            sslErrors << error.errorString(); // certificate problems only: no URL, no personal data
    });
    PhaseClock clock(reply.get(), state->timeouts, body.has_value() && !body->isEmpty());

    co_await reply.get();
    clock.stop();

    const QNetworkReply::NetworkError code = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    if (const auto phase = clock.expired(); phase && code == QNetworkReply::OperationCanceledError)
        throw timeoutError(*phase, state->timeouts[*phase]);
    if (isTransportError(code) || status == 0)
        throw transportError(code == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : code,
                             status != 0 || clock.replyStarted(), sslErrors);

    HttpResponse response;
    response.statusCode = status;
    response.headers = reply->rawHeaderPairs();
    response.data = decodeBody(reply->readAll());
    if (status >= 200 && status <= 299)
        co_return response;

    HttpError error(HttpErrorType::badResponse, std::move(response));

    // Error hook: a 401 ends the stored session, but only when it is still the one this request
    // used (no token sent and none stored counts as the same). The caller gets the error anyway.
    if (status == 401) {
        try {
            const std::optional<QString> storedToken = co_await state->store->read(kTokenKey);
            if (storedToken == sentToken) {
                co_await state->store->remove(kTokenKey);
                // A sign-in may have stored a new session while the token was being deleted: its
                // customer record stays.
                const std::optional<QString> tokenNow = co_await state->store->read(kTokenKey);
                if (!tokenNow)
                    co_await state->store->remove(kUserKey);
            }
        } catch (...) {
            std::fprintf(stderr, "Could not delete the stored session after a 401 reply\n");
        }
    }
    throw error;
}
