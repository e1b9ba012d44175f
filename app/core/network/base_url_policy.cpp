/*
 * Decides which base URLs the client may use, and builds request addresses by appending a path to
 * a base with its trailing slashes removed.
 */
#include "core/network/base_url_policy.h"

#include <QHostAddress>

namespace base_url_policy {

namespace {

bool isLoopbackHost(const QString &host)
{
    // "localhost" matches regardless of case. Any other host passes only as a literal loopback IP
    // address.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool isAcceptable(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    // Credentials, a query or a fragment in the base would be carried into every request, so they
    // are rejected.
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

QUrl parse(const QString &text)
{
    // Strict mode turns malformed text into an invalid URL, which then fails the check.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return isAcceptable(url) ? url : QUrl();
}

QString joinable(const QUrl &base)
{
    QString text = base.toString(QUrl::FullyEncoded);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

QUrl requestUrl(const QString &joinableBase, const QString &path, const QByteArray &encodedQuery)
{
    QUrl url(joinableBase + path);
    if (!encodedQuery.isEmpty())
        url.setQuery(QString::fromLatin1(encodedQuery), QUrl::StrictMode);
    return url;
}

} // namespace base_url_policy
