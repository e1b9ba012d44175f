/*
 * Fills the process's service locator at start-up. init() registers the core services as lazy
 * singletons, whose factories capture the channel messenger or the already loaded preferences
 * store, and then initFeatures() registers each feature's services. A factory that needs another
 * service looks it up from getIt only when it first runs. So the order of the core registrations
 * here does not matter, as long as nothing is looked up until they are all in.
 */
#include "core/di/injection.h"

#include "core/localization/localization.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "core/network/network_image_loader.h"
#include "core/network/network_info.h"
#include "core/platform/app_directories.h"
#include "core/platform/connectivity_checker.h"
#include "core/platform/preferences_store.h"
#include "core/platform/secure_key_store.h"
#include "core/platform/url_opener.h"
#include "features/auth/auth_injection.h"
#include "features/bookings/bookings_injection.h"
#include "features/tours/tours_injection.h"

ServiceLocator getIt;

QCoro::Task<> init(engine::ChannelMessenger *messenger, std::shared_ptr<PreferencesStore> preferences)
{
    // Null means nothing was loaded at start-up, so the store is awaited here before being
    // registered.
    if (!preferences)
        preferences = co_await PreferencesStore::getInstance(messenger);

    // The factory captures this one pointer, so every lookup returns the same store.
    getIt.registerLazySingleton<PreferencesStore>([preferences] { return preferences; });
    getIt.registerLazySingleton<SecureKeyStore>([messenger] { return std::make_shared<SecureKeyStore>(messenger); });
    getIt.registerLazySingleton<ConnectivityChecker>([messenger] { return std::make_shared<ConnectivityChecker>(messenger); });
    getIt.registerLazySingleton<DioClient>([] {
        // Looking up SecureKeyStore here creates it at the first DioClient lookup if it does not
        // exist yet.
        auto client = std::make_shared<DioClient>(getIt.get<SecureKeyStore>());
        // "Accept-Language" falls back to the app's current language.
        client->setLanguageProvider([] { return Localization::instance()->language(); });
        return client;
    });
    getIt.registerLazySingleton<ApiClient>([] { return std::make_shared<ApiClient>(getIt.get<DioClient>()); });
    getIt.registerLazySingleton<NetworkInfo>([] { return std::make_shared<NetworkInfo>(getIt.get<ConnectivityChecker>()); });
    getIt.registerLazySingleton<UrlOpener>([messenger] { return std::make_shared<UrlOpener>(messenger); });
    getIt.registerLazySingleton<AppDirectories>([messenger] { return std::make_shared<AppDirectories>(messenger); });
    // Pictures of the screens: their own access manager (never the API's token), cached in the
    // app's cache folder.
    getIt.registerLazySingleton<NetworkImageLoader>([] {
        // The directories service is resolved once, when the loader is created; the cache path is
        // asked for on each call of the lambda.
        auto directories = getIt.get<AppDirectories>();
        return std::make_shared<NetworkImageLoader>([directories] { return directories->applicationCacheDirectory(); });
    });

    // The locator throws on a second registration of a type, so calling init twice without reset()
    // fails at the first registration.
    initFeatures();
}

void initFeatures()
{
    _initAuth();
    _initTours();
    _initBookings();
}
