/*
 * Turns a Qt network error that left no usable reply into an HttpError whose kind and message tell
 * the caller what failed. It also separates these errors from those Qt derives from an HTTP
 * status. Messages hold only Qt's enum name or the reported certificate texts, never the request
 * itself.
 */
#include "core/network/transport_errors.h"

#include <QMetaEnum>

namespace {

// The name comes from Qt's meta-object table, e.g. "HostNotFoundError". A value the table does not
// name becomes "NetworkError" followed by its number.
QString errorName(QNetworkReply::NetworkError code)
{
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return key ? QString::fromLatin1(key) : QStringLiteral("NetworkError %1").arg(int(code));
}

} // namespace

HttpError transportError(QNetworkReply::NetworkError code, bool replyStarted, const QStringList &sslErrors)
{
    const QString name = errorName(code);
    switch (code) {
    // Every proxy failure is grouped with refused and unresolved connections, so callers see a
    // single connectionError kind for all of them.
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
    // If Qt reported certificate texts, their joined form replaces the enum name. For example, two
    // errors A and B give "HandshakeException: A; B".
    case QNetworkReply::SslHandshakeFailedError:
        return HttpError(HttpErrorType::unknown, std::nullopt,
                         QStringLiteral("HandshakeException: %1").arg(sslErrors.isEmpty() ? name : sslErrors.join(QLatin1String("; "))));
    // replyStarted only picks the message. Both cases are marked connectionDropped because the
    // server may already have acted on the request.
    case QNetworkReply::RemoteHostClosedError: {
        HttpError error = replyStarted
            ? HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("HttpException: Connection closed while receiving data"))
            : HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("SocketException: Connection closed by the server (%1)").arg(name));
        error.connectionDropped = true;
        return error;
    }
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("SocketException: %1").arg(name));
    // Every code not listed above, including protocol and content errors, gets the generic
    // HttpException text.
    default:
        return HttpError(HttpErrorType::unknown, std::nullopt, QStringLiteral("HttpException: %1").arg(name));
    }
}

// Excludes NoError and Qt's content and server ranges, which carry an HTTP status instead. So
// ProtocolUnknownError counts as transport, while ContentNotFoundError does not.
bool isTransportError(QNetworkReply::NetworkError code)
{
    return code != QNetworkReply::NoError
        && !(code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
        && !(code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}
