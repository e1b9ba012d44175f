#pragma once

#include "core/platform/secure_key_store.h"
#include "engine/plugin_registry.h"
#include "plugins/secure_storage_plugin.h"
#include "ui_test_support.h"

#include <memory>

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

} // namespace ui_test
