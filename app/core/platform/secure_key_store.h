#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "core/platform/channels.h"
#include "engine/method_channel.h"

// The system keychain, by key. Channel "quillfen/secure_storage": "read" {key} -> text or null;
// "write" {key, value} -> null; "delete" {key} -> null (deleting a missing key succeeds).
// A keychain that is locked, absent or refuses throws PlatformException; there is no plaintext fallback.
class SecureKeyStore {
public:
    explicit SecureKeyStore(engine::ChannelMessenger *messenger);
    virtual ~SecureKeyStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key);
    virtual QCoro::Task<> write(QString key, QString value);
    virtual QCoro::Task<> remove(QString key);

private:
    engine::MethodChannel m_channel;
};
