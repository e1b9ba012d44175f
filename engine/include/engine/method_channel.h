#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "engine/engine_export.h"

namespace engine {

// An error reported by the native half of a plug-in.
struct ENGINE_EXPORT PlatformError {
    QString code;
    QString message;
    QVariant details;

    bool operator==(const PlatformError &) const = default;
};

// The answer to one method call: a value, or a platform error.
class ENGINE_EXPORT MethodResult {
public:
    MethodResult() = default;
    static MethodResult success(QVariant value = {});
    static MethodResult failure(QString code, QString message, QVariant details = {});

    bool isError() const { return m_error.has_value(); }
    const QVariant &value() const { return m_value; }
    const PlatformError &error() const { return *m_error; }

private:
    QVariant m_value;
    std::optional<PlatformError> m_error;
};

// Native side of a channel: answers a method call asynchronously.
using MethodHandler = std::function<QCoro::Task<MethodResult>(QString method, QVariant arguments)>;

// Carries method calls from the app code to the native halves registered under a channel name.
class ENGINE_EXPORT ChannelMessenger {
public:
    ChannelMessenger() = default;
    ChannelMessenger(const ChannelMessenger &) = delete;
    ChannelMessenger &operator=(const ChannelMessenger &) = delete;

    void setMethodHandler(const QString &channel, MethodHandler handler);
    bool hasHandler(const QString &channel) const;

    // Never throws: a missing handler or a throwing handler becomes a platform error.
    QCoro::Task<MethodResult> send(QString channel, QString method, QVariant arguments);

private:
    QHash<QString, MethodHandler> m_handlers;
};

// App-side end of a named channel.
class ENGINE_EXPORT MethodChannel {
public:
    MethodChannel(QString name, ChannelMessenger *messenger);

    const QString &name() const { return m_name; }
    QCoro::Task<MethodResult> invokeMethod(QString method, QVariant arguments = {}) const;

private:
    QString m_name;
    ChannelMessenger *m_messenger;
};

} // namespace engine
