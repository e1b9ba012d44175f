/*
 * Implements channel calls. MethodChannel forwards a call under its name to the messenger, which
 * looks up the handler registered for that name and awaits it. Every failure path ends as a
 * MethodResult carrying an error code rather than an exception.
 */
#include "engine/method_channel.h"

#include <exception>

namespace engine {

MethodResult MethodResult::success(QVariant value)
{
    MethodResult r;
    r.m_value = std::move(value);
    return r;
}

MethodResult MethodResult::failure(QString code, QString message, QVariant details)
{
    MethodResult r;
    r.m_error = PlatformError{std::move(code), std::move(message), std::move(details)};
    return r;
}

void ChannelMessenger::setMethodHandler(const QString &channel, MethodHandler handler)
{
    // Passing an empty handler removes the channel; a non-empty one replaces any earlier handler
    // for the same name.
    if (handler)
        m_handlers.insert(channel, std::move(handler));
    else
        m_handlers.remove(channel);
}

bool ChannelMessenger::hasHandler(const QString &channel) const
{
    return m_handlers.contains(channel);
}

// Arguments are taken by value so that the coroutine frame owns them across suspension.
QCoro::Task<MethodResult> ChannelMessenger::send(QString channel, QString method, QVariant arguments)
{
    const auto it = m_handlers.constFind(channel);
    if (it == m_handlers.constEnd()) {
        co_return MethodResult::failure(QStringLiteral("channel-not-found"),
                                        QStringLiteral("No implementation found for method %1 on channel %2")
                                            .arg(method, channel));
    }
    // Copy the handler: it may be replaced while the call is suspended.
    const MethodHandler handler = it.value();
    try {
        // The try covers both the handler call and its awaited result, so a throw from either
        // becomes a platform error with code "error".
        co_return co_await handler(std::move(method), std::move(arguments));
    } catch (const std::exception &e) {
        co_return MethodResult::failure(QStringLiteral("error"), QString::fromUtf8(e.what()));
    } catch (...) {
        co_return MethodResult::failure(QStringLiteral("error"), QStringLiteral("Unknown native error"));
    }
}

MethodChannel::MethodChannel(QString name, ChannelMessenger *messenger)
    : m_name(std::move(name)), m_messenger(messenger)
{
}

QCoro::Task<MethodResult> MethodChannel::invokeMethod(QString method, QVariant arguments) const
{
    if (!m_messenger)
        co_return MethodResult::failure(QStringLiteral("no-engine"), QStringLiteral("The channel is not attached to an engine"));
    co_return co_await m_messenger->send(m_name, std::move(method), std::move(arguments));
}

} // namespace engine
