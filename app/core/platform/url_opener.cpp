/*
 * Hands web, mail and telephone links to the desktop through the host's URL channel after a local
 * scheme check, and reduces every answer to a plain bool. canOpenUrl and openUrl both apply
 * isAllowed first, so a refused link never reaches the host.
 */
#include "core/platform/url_opener.h"

#include <QVariantMap>

#include "core/platform/channels.h"

UrlOpener::UrlOpener(engine::ChannelMessenger *messenger)
    : m_channel(channels::kUrlOpener, messenger)
{
}

namespace {
// A channel error, a null answer or any non-bool answer all read as false.
bool isTrue(const engine::MethodResult &result)
{
    return !result.isError() && result.value().typeId() == QMetaType::Bool && result.value().toBool();
}
} // namespace

bool UrlOpener::isAllowed(const QUrl &url)
{
    // Malformed or relative URLs are refused before the scheme is examined.
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // mailto and tel links need a path holding the address or number, so "mailto:" alone is
    // refused.
    return (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) && !url.path().isEmpty();
}

QCoro::Task<bool> UrlOpener::canOpenUrl(QUrl url)
{
    // Links come from the server too: anything but web, mail and phone links is never handed on.
    if (!isAllowed(url))
        co_return false;
    const engine::MethodChannel channel = m_channel;
    QVariantMap arguments;
    // The URL is sent fully encoded, so the host receives plain ASCII text whatever characters the
    // link holds.
    arguments.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("canOpen"), arguments);
    co_return isTrue(result);
}

QCoro::Task<bool> UrlOpener::openUrl(QUrl url, OpenMode mode)
{
    if (!isAllowed(url))
        co_return false;
    const engine::MethodChannel channel = m_channel;
    const QString modeName = mode == OpenMode::externalApplication ? QStringLiteral("externalApplication")
                                                                       : QStringLiteral("platformDefault");
    QVariantMap arguments;
    arguments.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
    arguments.insert(QStringLiteral("mode"), modeName);
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("open"), arguments);
    co_return isTrue(result);
}
