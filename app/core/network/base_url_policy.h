#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Which servers the HTTP client may talk to, and how a request's address is built.
namespace base_url_policy {

// https with a host, or http to a loopback host (localhost, 127.0.0.0/8, ::1); no user info,
// query or fragment.
bool isAcceptable(const QUrl &url);

// The text of an acceptable URL that is typed by hand (blanks around it are ignored), or an
// invalid URL when it is not acceptable.
QUrl parse(const QString &text);

// The base as the start of every request address: fully encoded, without trailing '/'.
QString joinable(const QUrl &base);

// base + path, then the already encoded query. The path is appended, not resolved: resolving
// would drop the base's own path ("/api/v1").
QUrl requestUrl(const QString &joinableBase, const QString &path, const QByteArray &encodedQuery);

} // namespace base_url_policy
