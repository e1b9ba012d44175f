// Qt Quick tests of the session screens (splash, onboarding, sign-in, registration, main page,
// error dialog) against the stand-in API on loopback, with the app's real services behind them.
#include "api_stub_server.h"
#include "core/di/injection.h"
#include "core/localization/localization.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "core/platform/connectivity_checker.h"
#include "core/platform/preferences_store.h"
#include "features/auth/auth_injection.h"
#include "main.h"
#include "support/http_fixture.h"
#include "support/memory_preferences.h"

#include <QCoro/QCoroTask>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// A link that the test turns on and off.
class SwitchableConnectivity : public ConnectivityChecker {
public:
    SwitchableConnectivity() : ConnectivityChecker(nullptr) {}
    QCoro::Task<QList<LinkKind>> linkKinds() override
    {
        co_return online ? QList<LinkKind>{LinkKind::wifi} : QList<LinkKind>{LinkKind::none};
    }
    bool online = true;
};

// What the QML tests may change or look at behind the screens.
class SessionTestSupport : public QObject {
    Q_OBJECT
public:
    SessionTestSupport(ApiStubServer *stub, std::shared_ptr<SwitchableConnectivity> link,
                       std::shared_ptr<HttpTestKeyStore> keys, MemoryPreferences *prefs)
        : m_stub(stub), m_link(std::move(link)), m_keys(std::move(keys)), m_prefs(prefs)
    {
    }

    Q_INVOKABLE void setOnline(bool online) { m_link->online = online; }
    // Every resend request answers 500 (true) or is handled (false).
    Q_INVOKABLE void failResend(bool fail)
    {
        m_stub->clearFaults();
        if (fail)
            m_stub->addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/auth/resend-verification-email"), -1,
                                       FaultRule::Status{500}});
    }
    // Seed data, no stored session, no faults, online.
    Q_INVOKABLE void reset()
    {
        m_stub->reset();
        m_keys->entries.clear();
        m_link->online = true;
    }
    Q_INVOKABLE bool hasStoredToken() const { return m_keys->entries.contains(QStringLiteral("auth_token")); }
    Q_INVOKABLE QVariant preference(const QString &key) const
    {
        return getIt.get<PreferencesStore>()->getBool(key).has_value()
                   ? QVariant(*getIt.get<PreferencesStore>()->getBool(key))
                   : QVariant();
    }
    // The bodies of the requests sent to a path, in order.
    Q_INVOKABLE QStringList bodiesSentTo(const QString &path) const
    {
        QStringList bodies;
        for (const RecordedRequest &request : m_stub->requests()) {
            if (request.path == path)
                bodies << QString::fromUtf8(request.body);
        }
        return bodies;
    }

private:
    ApiStubServer *m_stub;
    std::shared_ptr<SwitchableConnectivity> m_link;
    std::shared_ptr<HttpTestKeyStore> m_keys;
    MemoryPreferences *m_prefs;
};

class Setup : public QObject {
    Q_OBJECT
public:
    // The services go before the stand-in API and the channels they hold.
    ~Setup() override { getIt.reset(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        app::ensureInitialized(engine, QUILLFEN_BUNDLE_DIR);
        app::installErrorHook(engine);
        m_prefs.install(m_messenger);
        auto prefs = QCoro::waitFor(PreferencesStore::getInstance(&m_messenger));
        QCoro::waitFor(Localization::instance()->initialize(QUILLFEN_BUNDLE_DIR, prefs, "en"));
        if (!m_stub.listen())
            qFatal("the stand-in API cannot listen on loopback");

        // The app's services as init() registers them, with a key store in memory and a link the
        // tests control.
        auto keys = std::make_shared<HttpTestKeyStore>();
        auto link = std::make_shared<SwitchableConnectivity>();
        const QUrl base = m_stub.baseUrl();
        getIt.reset();
        getIt.registerLazySingleton<PreferencesStore>([prefs] { return prefs; });
        getIt.registerLazySingleton<SecureKeyStore>([keys] { return keys; });
        getIt.registerLazySingleton<ConnectivityChecker>([link] { return link; });
        getIt.registerLazySingleton<DioClient>([base] {
            auto client = std::make_shared<DioClient>(getIt.get<SecureKeyStore>());
            client->setBaseUrl(base);
            return client;
        });
        getIt.registerLazySingleton<ApiClient>([] { return std::make_shared<ApiClient>(getIt.get<DioClient>()); });
        getIt.registerLazySingleton<NetworkInfo>([] { return std::make_shared<NetworkInfo>(getIt.get<ConnectivityChecker>()); });
        _initAuth();

        m_support = new SessionTestSupport(&m_stub, link, keys, &m_prefs);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), m_support);
    }

private:
    engine::ChannelMessenger m_messenger;
    MemoryPreferences m_prefs;
    ApiStubServer m_stub;
    SessionTestSupport *m_support = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_session, Setup)
#include "tst_qml_session.moc"
