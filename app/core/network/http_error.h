#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

// The kinds of failed request that DioClient reports.
enum class HttpErrorType {
    connectionTimeout, // the connection (including the secure handshake) was not up in time
    sendTimeout,       // the request body stopped going out for longer than the send time-out
    receiveTimeout,    // no reply data arrived for longer than the receive time-out
    badCertificate,    // reserved: an untrusted certificate is reported as `unknown` with "HandshakeException"
    badResponse,       // a reply arrived with a status outside 200 to 299 (`response` holds it)
    cancel,            // the request was aborted by someone else than our time-outs
    connectionError,   // the server could not be reached (refused, host not found, proxy)
    unknown,           // anything else; `message` describes the cause
};

// The cause of an `unknown` error when the request hook could not read the key store.
inline const QString kHttpErrorKeyStoreUnreadable = QStringLiteral("The secure key store could not be read");

// A reply as DioClient hands it over.
struct HttpResponse {
    int statusCode = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The decoded JSON body; a body that is not JSON is kept as a JSON string; an empty body is null.
    nlohmann::ordered_json data;

    // The first header of that name (compared without regard to case), or an empty array.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &h : headers) {
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        }
        return {};
    }
};

// Every failed request of DioClient surfaces as one of these.
class HttpError : public std::exception {
public:
    HttpError(HttpErrorType type, std::optional<HttpResponse> response = std::nullopt, QString message = {})
        : type(type), response(std::move(response)), message(std::move(message))
    {
    }

    HttpErrorType type;
    std::optional<HttpResponse> response;
    // What caused it, when known; empty otherwise. Never holds request headers or bodies.
    QString message;
    // The connection was closed or reset by the other end before a whole reply arrived.
    bool connectionDropped = false;

    // Whether the request may have reached the server although no reply came back (the
    // connection dropped, or the reply did not come in time): whatever it asked for may have
    // been done. Sending it again is safe only when the server can recognise the repeat.
    bool mayHaveReachedServer() const { return connectionDropped || type == HttpErrorType::receiveTimeout; }

    // A short description (kind, status, cause) for diagnostics; never shown to the customer.
    const char *what() const noexcept override
    {
        m_what = describe();
        return m_what.constData();
    }

    static const char *typeName(HttpErrorType type)
    {
        switch (type) {
        case HttpErrorType::connectionTimeout: return "connection time-out";
        case HttpErrorType::sendTimeout: return "send time-out";
        case HttpErrorType::receiveTimeout: return "receive time-out";
        case HttpErrorType::badCertificate: return "bad certificate";
        case HttpErrorType::badResponse: return "error status";
        case HttpErrorType::cancel: return "cancelled";
        case HttpErrorType::connectionError: return "connection error";
        case HttpErrorType::unknown: return "other";
        }
        return "other";
    }

private:
    QByteArray describe() const
    {
        QByteArray text = QByteArray("HttpError (") + typeName(type) + ")";
        if (response)
            text += " status " + QByteArray::number(response->statusCode);
        if (!message.isEmpty())
            text += ": " + message.toUtf8();
        return text;
    }

    mutable QByteArray m_what;
};
