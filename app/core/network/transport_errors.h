#pragma once

#include "core/network/http_error.h"

#include <QNetworkReply>
#include <QStringList>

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
// A connection closed or reset by the server (before or in the middle of a reply) is also marked
// `connectionDropped`: the request may have been carried out.
// `sslErrors` are the certificate problems Qt reported (their texts hold no URL).
HttpError transportError(QNetworkReply::NetworkError code, bool replyStarted, const QStringList &sslErrors);

// Whether Qt's error comes from the transport rather than from an HTTP status.
bool isTransportError(QNetworkReply::NetworkError code);
