#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "engine/method_channel.h"

// Key-value preferences, loaded once and kept in memory.
// Channel "quillfen/preferences": "getAll" -> map; "setBool"/"setString"/"setInt"/"setDouble"/"setStringList"
// {key, value} -> true; "remove" {key} -> true; "clear" -> true. A store that cannot persist answers a
// platform error.
class PreferencesStore {
public:
    // Loads every stored value once. A store that cannot be read starts empty and says so on the console.
    static QCoro::Task<std::shared_ptr<PreferencesStore>> getInstance(engine::ChannelMessenger *messenger);

    std::optional<bool> getBool(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;
    std::optional<int> getInt(const QString &key) const;
    bool containsKey(const QString &key) const { return m_values.contains(key); }

    // The value is kept in memory at once; the result tells whether it was also persisted.
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setInt(QString key, int value);
    QCoro::Task<bool> remove(QString key);

private:
    explicit PreferencesStore(engine::ChannelMessenger *messenger);
    QCoro::Task<bool> persist(QString method, QVariantMap arguments);

    engine::MethodChannel m_channel;
    QVariantMap m_values;
};
