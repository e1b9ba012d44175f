/*
 * Keeps host-backed preferences in memory. getInstance loads the whole map once over the channel.
 * Getters read only that copy and reject values of the wrong type, and setters update the copy
 * before asking the host to persist the change. A failed load or save is logged, and the in-memory
 * value still serves until the app closes, so reads never wait on the host.
 */
#include "core/platform/preferences_store.h"

#include <QDebug>

#include <limits>

#include "core/platform/channels.h"

PreferencesStore::PreferencesStore(engine::ChannelMessenger *messenger)
    : m_channel(channels::kPreferences, messenger)
{
}

QCoro::Task<std::shared_ptr<PreferencesStore>> PreferencesStore::getInstance(engine::ChannelMessenger *messenger)
{
    // Built with new because the constructor is private, which make_shared cannot reach.
    std::shared_ptr<PreferencesStore> store(new PreferencesStore(messenger));
    const engine::MethodChannel channel = store->m_channel;
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("getAll"));
    if (result.isError()) {
        // The app still starts: with no stored preferences it behaves as at a first start.
        qWarning().noquote() << QStringLiteral("Preferences could not be loaded (%1); starting without stored preferences.")
                                    .arg(result.error().code);
    } else if (result.value().typeId() == QMetaType::QVariantMap) {
        store->m_values = result.value().toMap();
    } else if (result.value().isValid()) {
        qWarning().noquote() << QStringLiteral("Preferences could not be loaded (unreadable reply); starting without stored preferences.");
    }
    co_return store;
}

std::optional<bool> PreferencesStore::getBool(const QString &key) const
{
    // A missing key yields an invalid QVariant, so it reads as nullopt just like a value of
    // another type.
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> PreferencesStore::getString(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<int> PreferencesStore::getInt(const QString &key) const
{
    const QVariant value = m_values.value(key);
    // Both 32-bit and 64-bit integer variants are accepted. A stored double or text is not.
    if (value.typeId() != QMetaType::Int && value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    const qint64 n = value.toLongLong();
    // A 64-bit value outside int's range, e.g. 3000000000, reads as absent rather than wrapping.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

QCoro::Task<bool> PreferencesStore::setBool(QString key, bool value)
{
    // The memory copy changes before persisting, so a read right after this call sees the new
    // value even if saving then fails.
    m_values.insert(key, value);
    return persist(QStringLiteral("setBool"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QCoro::Task<bool> PreferencesStore::setString(QString key, QString value)
{
    m_values.insert(key, value);
    return persist(QStringLiteral("setString"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QCoro::Task<bool> PreferencesStore::setInt(QString key, int value)
{
    m_values.insert(key, value);
    return persist(QStringLiteral("setInt"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

QCoro::Task<bool> PreferencesStore::remove(QString key)
{
    // As with the setters, the key is gone from memory at once, whatever the host answers.
    m_values.remove(key);
    return persist(QStringLiteral("remove"), {{QStringLiteral("key"), key}});
}

QCoro::Task<bool> PreferencesStore::persist(QString method, QVariantMap arguments)
{
    // Nothing of the store is used after the wait: it may be gone by then.
    const engine::MethodChannel channel = m_channel;
    // The key is read out before the wait only for the warning text.
    const QString key = arguments.value(QStringLiteral("key")).toString();
    const engine::MethodResult result = co_await channel.invokeMethod(method, arguments);
    if (result.isError()) {
        qWarning().noquote() << QStringLiteral("Preference \"%1\" could not be saved (%2); it holds until the app closes.")
                                    .arg(key, result.error().code);
        co_return false;
    }
    const QVariant answer = result.value();
    // Only an explicit false answer counts as not saved. A null or any non-bool reply counts as
    // success.
    co_return !(answer.typeId() == QMetaType::Bool && !answer.toBool());
}
