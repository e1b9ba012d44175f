#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/network/http_error.h"

class QNetworkAccessManager;
class SecureKeyStore;
class SessionEndNotice;

// The one HTTP client of the company API. Every request gets the JSON headers, the stored bearer
// token and the language (read afresh from the secure key store each time); every failure surfaces
// as an HttpError. A 401 reply deletes the stored session when it still is the one the request used,
// and then announces it on sessionEndNotice() before the caller hears of the failure.
//
// Safety: redirects are never followed (a 3xx is an error status), certificate errors are never
// ignored, plain http is accepted only towards a loopback host, cookies are neither stored nor sent,
// and nothing here prints a token, a header or a body.
class DioClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    static constexpr const char *kDefaultBaseUrl = "https://api.quillfen.com/api/v1";
    // Points the app at another server for local runs (https, or http to a loopback host).
    static constexpr const char *kBaseUrlVariable = "QUILLFEN_API_BASE_URL";

    explicit DioClient(std::shared_ptr<SecureKeyStore> secureKeyStore);
    ~DioClient();
    DioClient(const DioClient &) = delete;
    DioClient &operator=(const DioClient &) = delete;

    // GET base URL + path, with the query parameters (a JSON object; null for none) encoded into the URL.
    // Throws HttpError.
    QCoro::Task<HttpResponse> get(QString path, nlohmann::ordered_json queryParameters = nullptr);
    // POST base URL + path with the body as JSON (no body when absent) and any extra headers
    // (for instance "Idempotency-Key"; Qt sends them again when it re-sends the request). Throws
    // HttpError; a header value that could end the header block is refused before anything is sent.
    // A deadline ends the request by then, whatever its phase, with that phase's time-out error.
    QCoro::Task<HttpResponse> post(QString path, std::optional<nlohmann::ordered_json> data = std::nullopt,
                                   QList<QPair<QByteArray, QByteArray>> extraHeaders = {},
                                   QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // The constant base URL, or the QUILLFEN_API_BASE_URL override when that is acceptable
    // (an unacceptable override is reported once on the console and ignored).
    static QUrl baseUrl();
    // https with a host, or http to a loopback host; no user info, query or fragment.
    static bool isAcceptableBaseUrl(const QUrl &url);

    // The base URL this client sends to.
    QUrl requestBaseUrl() const;
    // For tests and local tools: another base URL, under the same rule as the override.
    // Returns false (and changes nothing) when the URL is not acceptable.
    bool setBaseUrl(const QUrl &url);

    // Connect, send and receive time-outs (30 s each by default; zero means none).
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send, std::chrono::milliseconds receive);
    // The app's current language, used for "Accept-Language" when no "selected_language" is stored.
    void setLanguageProvider(std::function<QString()> provider);
    // For tests: the TLS settings of every request (for instance a test authority to trust).
    void setSslConfiguration(const QSslConfiguration &configuration);
    // For tests: send through this access manager instead of the client's own.
    void setNetworkAccessManager(std::shared_ptr<QNetworkAccessManager> manager);
    QNetworkAccessManager *networkAccessManager() const;

    // Announces each session that a 401 reply to this client's requests ended. Lives as long as
    // the client (and its requests still in flight).
    SessionEndNotice *sessionEndNotice() const;

    // "k=v&k2=v2" with keys and values percent-encoded in full (blanks, "+", "&", "#", "=" ...).
    // Text as it is; numbers as JSON writes them; booleans "true"/"false"; a null value leaves the
    // key out; a list repeats the key once per element; an object becomes its compact JSON text.
    // Throws TypeConversionError when the parameters are neither null nor an object.
    static QByteArray encodeQuery(const nlohmann::ordered_json &queryParameters);

private:
    struct State;
    static QCoro::Task<HttpResponse> send(std::shared_ptr<State> state, QByteArray verb, QString path,
                                          QByteArray query, std::optional<QByteArray> body,
                                          QList<QPair<QByteArray, QByteArray>> extraHeaders = {},
                                          QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    std::shared_ptr<State> m_state;
};
