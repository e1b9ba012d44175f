#include "core/platform/url_opener.h"

#include <QVariantMap>

#include "core/platform/channels.h"

UrlOpener::UrlOpener(engine::BinaryMessenger *messenger)
    : m_channel(channels::kUrlOpener, messenger)
{
}

namespace {
bool isTrue(const engine::MethodResult &result)
{
    return !result.isError() && result.value().typeId() == QMetaType::Bool && result.value().toBool();
}
} // namespace

QCoro::Task<bool> UrlOpener::canLaunchUrl(QUrl url)
{
    const engine::MethodChannel channel = m_channel;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("canOpen"), arguments);
    co_return isTrue(result);
}

QCoro::Task<bool> UrlOpener::launchUrl(QUrl url, LaunchMode mode)
{
    const engine::MethodChannel channel = m_channel;
    const QString modeName = mode == LaunchMode::externalApplication ? QStringLiteral("externalApplication")
                                                                       : QStringLiteral("platformDefault");
    QVariantMap arguments;
    arguments.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
    arguments.insert(QStringLiteral("mode"), modeName);
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("open"), arguments);
    co_return isTrue(result);
}
