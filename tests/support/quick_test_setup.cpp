/*
 * Prepares each QML engine Qt Quick Test creates. It initialises the app and its error hook,
 * installs the in-memory channels, and loads preferences and languages synchronously. It starts
 * the stub once, rebuilds the service container with the environment's test parts, and then
 * exposes `testSupport`.
 */
#include "support/quick_test_setup.h"

#include "core/di/injection.h"
#include "core/localization/localization.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "core/network/network_image_loader.h"
#include "core/network/network_info.h"
#include "core/platform/preferences_store.h"
#include "core/platform/url_opener.h"
#include "main.h"

#include <QCoro/QCoroTask>
#include <QQmlContext>
#include <QQmlEngine>

QuickTestSetup::QuickTestSetup() = default;

QuickTestSetup::~QuickTestSetup()
{
    // Members are destroyed after this body runs, so emptying the container here releases the
    // services before the stub and channels they hold.
    getIt.reset();
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QuickTestEnvironment &env = m_environment;
    app::ensureInitialized(engine, QUILLFEN_BUNDLE_DIR);
    app::installErrorHook(engine);
    // Handlers go on the messenger before the preferences store that is given this messenger is
    // created next.
    env.preferences.install(env.messenger);
    env.urlChannel.install(env.messenger);
    auto prefs = QCoro::waitFor(PreferencesStore::getInstance(&env.messenger));
    QCoro::waitFor(Localization::instance()->initialize(QUILLFEN_BUNDLE_DIR, prefs, "en"));
    // Port 0 means the stub is not listening yet; only the first engine starts it, and later
    // engines reuse it.
    if (env.stub.port() == 0 && !env.stub.listen())
        qFatal("the stand-in API cannot listen on loopback");

    // The app's services as init() registers them, with the parts above in place of the
    // platform's (the pictures are cached in a throwaway folder), then every feature's.
    const QUrl base = env.stub.baseUrl();
    // The factories capture copies of these shared pointers, so the services get the same
    // instances the tests switch and inspect.
    auto keys = env.keys;
    auto link = env.link;
    // Drops the previous engine's registrations, so each QML file gets fresh lazy singletons over
    // the same environment.
    getIt.reset();
    getIt.registerLazySingleton<PreferencesStore>([prefs] { return prefs; });
    getIt.registerLazySingleton<SecureKeyStore>([keys] { return keys; });
    getIt.registerLazySingleton<ConnectivityChecker>([link] { return link; });
    getIt.registerLazySingleton<DioClient>([base] {
        auto client = std::make_shared<DioClient>(getIt.get<SecureKeyStore>());
        client->setBaseUrl(base);
        // The language is read from Localization whenever the client asks, not fixed when the
        // client is made.
        client->setLanguageProvider([] { return Localization::instance()->language(); });
        return client;
    });
    getIt.registerLazySingleton<ApiClient>([] { return std::make_shared<ApiClient>(getIt.get<DioClient>()); });
    getIt.registerLazySingleton<NetworkInfo>([] { return std::make_shared<NetworkInfo>(getIt.get<ConnectivityChecker>()); });
    engine::ChannelMessenger *messenger = &env.messenger;
    getIt.registerLazySingleton<UrlOpener>([messenger] { return std::make_shared<UrlOpener>(messenger); });
    const QString cacheFolder = env.cacheFolder.path();
    getIt.registerLazySingleton<NetworkImageLoader>([cacheFolder] {
        return std::make_shared<NetworkImageLoader>([cacheFolder]() -> QCoro::Task<QString> { co_return cacheFolder; });
    });
    // Features are registered after the core services they may get.
    initFeatures();

    // The support object is parented to the engine, so it goes with it; the virtual createSupport
    // lets a suite choose the type.
    engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), createSupport(env, engine));
}

QuickTestSupport *QuickTestSetup::createSupport(QuickTestEnvironment &environment, QObject *parent)
{
    return new QuickTestSupport(environment, parent);
}
