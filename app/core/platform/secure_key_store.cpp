/*
 * Reads, writes and deletes keychain entries through the host's secure-storage channel, one
 * channel call per operation. Every channel error becomes a PlatformException, so callers never
 * mistake a locked keychain for a missing key.
 */
#include "core/platform/secure_key_store.h"

#include <QVariantMap>

SecureKeyStore::SecureKeyStore(engine::ChannelMessenger *messenger)
    : m_channel(channels::kSecureStorage, messenger)
{
}

namespace {
// Used when the host answers with something other than text or null. The message names only the
// method, never the key or value.
[[noreturn]] void throwUnreadableReply(const QString &method)
{
    throw PlatformException(engine::PlatformError{QStringLiteral("invalid-reply"),
                                                  QStringLiteral("The keychain's answer to %1 is not readable").arg(method), {}});
}
} // namespace

QCoro::Task<std::optional<QString>> SecureKeyStore::read(QString key)
{
    // As in write and remove, the channel is copied to a local before the wait, so nothing of the
    // store is touched after resuming.
    const engine::MethodChannel channel = m_channel;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("key"), key);
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("read"), arguments);
    if (result.isError())
        throw PlatformException(result.error());
    const QVariant value = result.value();
    // An absent or null answer means no entry and is returned as nullopt. This differs from an
    // error, which throws.
    if (!value.isValid() || value.isNull())
        co_return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        throwUnreadableReply(QStringLiteral("read"));
    co_return value.toString();
}

QCoro::Task<> SecureKeyStore::write(QString key, QString value)
{
    const engine::MethodChannel channel = m_channel;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("key"), key);
    arguments.insert(QStringLiteral("value"), value);
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("write"), arguments);
    if (result.isError())
        throw PlatformException(result.error());
}

QCoro::Task<> SecureKeyStore::remove(QString key)
{
    const engine::MethodChannel channel = m_channel;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("key"), key);
    // The host's method is named "delete". Its reply value is ignored; only an error matters.
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("delete"), arguments);
    if (result.isError())
        throw PlatformException(result.error());
}
