#include "core/di/injection.h"

#include "core/platform/connectivity_checker.h"
#include "core/platform/preferences_store.h"
#include "core/platform/secure_key_store.h"

ServiceLocator getIt;

QCoro::Task<> init(engine::BinaryMessenger *messenger)
{
    const std::shared_ptr<PreferencesStore> preferences = co_await PreferencesStore::getInstance(messenger);

    getIt.registerLazySingleton<PreferencesStore>([preferences] { return preferences; });
    getIt.registerLazySingleton<SecureKeyStore>([messenger] { return std::make_shared<SecureKeyStore>(messenger); });
    getIt.registerLazySingleton<ConnectivityChecker>([messenger] { return std::make_shared<ConnectivityChecker>(messenger); });
}
