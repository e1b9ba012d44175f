#pragma once

#include "core/platform/secure_key_store.h"
#include "engine/plugin_registry.h"
#include "plugins/secure_storage_plugin.h"
#include "ui_test_support.h"

#include <memory>
#include <optional>

namespace ui_test {

// Deletes the session the program keeps in the desktop keychain (under its own name), so that its
// next start is signed out. Only for tests that run inside scripts/test.sh's private keyring.
inline bool forgetStoredSession()
{
    struct Clearing {
        engine::ChannelMessenger messenger;
        engine::PluginRegistrar registrar{QStringLiteral("secure_storage"), &messenger};
        std::unique_ptr<SecureKeyStore> store;
        bool done = false;
    };
    auto clearing = std::make_shared<Clearing>();
    SecureStoragePluginRegisterWithService(&clearing->registrar, QStringLiteral("Quillfen"));
    clearing->store = std::make_unique<SecureKeyStore>(&clearing->messenger);
    // The task owns what it uses, so it may outlive this function.
    [](std::shared_ptr<Clearing> c) -> QCoro::Task<> {
        try {
            co_await c->store->remove(QStringLiteral("auth_token"));
            co_await c->store->remove(QStringLiteral("user_data"));
        } catch (...) {
        }
        c->done = true;
    }(clearing);
    return waitUntil([&] { return clearing->done; }, 10000);
}

// The app's keychain entries, read and written as the app does (its service name, the real
// Secret Service of the test session). Only for tests that run inside scripts/test.sh's private
// keyring.
class AppKeychain {
public:
    AppKeychain()
    {
        SecureStoragePluginRegisterWithService(&m_registrar, QStringLiteral("Quillfen"));
        m_store = std::make_unique<SecureKeyStore>(&m_messenger);
    }

    // Empty when absent; nullopt when the keychain could not be read in time.
    std::optional<std::optional<QString>> read(const QString &key)
    {
        auto result = std::make_shared<std::optional<std::optional<QString>>>();
        auto done = std::make_shared<bool>(false);
        [](SecureKeyStore *store, QString key, auto result, auto done) -> QCoro::Task<> {
            try {
                *result = co_await store->read(key);
            } catch (...) {
            }
            *done = true;
        }(m_store.get(), key, result, done);
        if (!waitUntil([&] { return *done; }, 10000))
            return std::nullopt;
        return *result;
    }

    bool clear()
    {
        auto done = std::make_shared<bool>(false);
        [](SecureKeyStore *store, auto done) -> QCoro::Task<> {
            try {
                co_await store->remove(QStringLiteral("auth_token"));
                co_await store->remove(QStringLiteral("user_data"));
            } catch (...) {
            }
            *done = true;
        }(m_store.get(), done);
        return waitUntil([&] { return *done; }, 10000);
    }

private:
    engine::ChannelMessenger m_messenger;
    engine::PluginRegistrar m_registrar{QStringLiteral("secure_storage"), &m_messenger};
    std::unique_ptr<SecureKeyStore> m_store;
};

} // namespace ui_test
