/*
 * Rewrites stored "/media/..." paths as absolute http addresses on the host the request named;
 * originOf builds the origin, and the other two functions apply it.
 */
#include "media_urls.h"

namespace apistub {

QString originOf(const StubRequest &request)
{
    const QByteArray host = request.header("Host");
    return QStringLiteral("http://") + (host.isEmpty() ? QStringLiteral("127.0.0.1") : QString::fromLatin1(host));
}

QString absoluteMediaUrl(const QString &path, const QString &origin)
{
    if (!path.startsWith(QLatin1String("/media/")))
        return path;
    return origin + QStringLiteral("/api/v1") + path;
}

Json absoluteMedia(Json value, const QString &origin)
{
    if (value.is_string())
        value = absoluteMediaUrl(QString::fromStdString(value.get<std::string>()), origin).toStdString();
    return value;
}

} // namespace apistub
