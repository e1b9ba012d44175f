/*
 * Asks the host's app-directories channel for one folder path per call and returns the text it
 * answers. Any channel error, or an answer that is not a non-empty string, becomes a
 * PlatformException.
 */
#include "core/platform/app_directories.h"

#include "core/platform/channels.h"

AppDirectories::AppDirectories(engine::ChannelMessenger *messenger)
    : m_channel(channels::kAppDirectories, messenger)
{
}

QCoro::Task<QString> AppDirectories::applicationSupportDirectory()
{
    return path(QStringLiteral("getApplicationSupportDirectory"));
}

QCoro::Task<QString> AppDirectories::applicationCacheDirectory()
{
    return path(QStringLiteral("getApplicationCacheDirectory"));
}

QCoro::Task<QString> AppDirectories::temporaryDirectory()
{
    return path(QStringLiteral("getTemporaryDirectory"));
}

QCoro::Task<QString> AppDirectories::path(QString method)
{
    // The channel is copied into a local before the wait, so the call does not reach back into the
    // object after suspending.
    const engine::MethodChannel channel = m_channel;
    const engine::MethodResult result = co_await channel.invokeMethod(method);
    if (result.isError())
        throw PlatformException(result.error());
    // A null, non-text or empty answer is reported as invalid-reply rather than returned as an
    // empty path.
    if (result.value().typeId() != QMetaType::QString || result.value().toString().isEmpty()) {
        throw PlatformException(engine::PlatformError{QStringLiteral("invalid-reply"),
                                                      QStringLiteral("No folder in the answer to %1").arg(method), {}});
    }
    co_return result.value().toString();
}
