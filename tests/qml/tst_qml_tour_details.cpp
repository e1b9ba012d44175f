// Qt Quick tests of the tour details page against the stand-in API on loopback, with the app's
// real services behind it.
#include "api_stub_server.h"
#include "core/di/injection.h"
#include "core/localization/localization.h"
#include "core/network/api_client.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "core/platform/connectivity_checker.h"
#include "core/platform/preferences_store.h"
#include "features/tours/tours_injection.h"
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
class DetailsTestSupport : public QObject {
    Q_OBJECT
public:
    DetailsTestSupport(ApiStubServer *stub, std::shared_ptr<SwitchableConnectivity> link)
        : m_stub(stub), m_link(std::move(link))
    {
    }

    // Seed data, no faults, no recorded requests, online.
    Q_INVOKABLE void reset()
    {
        m_stub->reset();
        m_link->online = true;
    }
    Q_INVOKABLE void setOnline(bool online) { m_link->online = online; }
    // Every GET of the path answers this status and JSON body instead.
    Q_INVOKABLE void answer(const QString &path, int status, const QString &body)
    {
        m_stub->addFault(FaultRule{QStringLiteral("GET"), path, -1, FaultRule::Status{status, body.toUtf8()}});
    }
    // Every GET of the path waits this long before its normal answer.
    Q_INVOKABLE void delay(const QString &path, int ms)
    {
        m_stub->addFault(FaultRule{QStringLiteral("GET"), path, -1, FaultRule::Delay{ms}});
    }
    // "http://127.0.0.1:PORT/api/v1".
    Q_INVOKABLE QString baseUrl() const { return m_stub->baseUrl().toString(); }
    Q_INVOKABLE int requestCount(const QString &path) const
    {
        int count = 0;
        for (const RecordedRequest &request : m_stub->requests())
            count += request.path == path;
        return count;
    }

private:
    ApiStubServer *m_stub;
    std::shared_ptr<SwitchableConnectivity> m_link;
};

class Setup : public QObject {
    Q_OBJECT
public:
    // The services go before the stand-in API and the channels they hold.
    ~Setup() override { getIt.reset(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The engine's warnings stay Qt warnings here, so that a test can fail on any of them.
        app::ensureInitialized(engine, QUILLFEN_BUNDLE_DIR);
        m_prefs.install(m_messenger);
        auto prefs = QCoro::waitFor(PreferencesStore::getInstance(&m_messenger));
        QCoro::waitFor(Localization::instance()->initialize(QUILLFEN_BUNDLE_DIR, prefs, "en"));
        if (!m_stub.listen())
            qFatal("the stand-in API cannot listen on loopback");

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
        _initTours();

        m_support = new DetailsTestSupport(&m_stub, link);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), m_support);
    }

private:
    engine::ChannelMessenger m_messenger;
    MemoryPreferences m_prefs;
    ApiStubServer m_stub;
    DetailsTestSupport *m_support = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_tour_details, Setup)
#include "tst_qml_tour_details.moc"
