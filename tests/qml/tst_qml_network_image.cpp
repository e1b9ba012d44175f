// Qt Quick tests of NetworkImage: pictures from the stand-in API on loopback through the app's
// picture loader, decoded by Qt's image reader at the size shown.
#include "api_stub_server.h"
#include "core/di/injection.h"
#include "core/network/image_disk_cache.h"
#include "core/network/network_image_loader.h"
#include "main.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

// What the QML tests may change or look at behind the pictures.
class PictureTestSupport : public QObject {
    Q_OBJECT
public:
    PictureTestSupport(ApiStubServer *stub, QString cacheRoot) : m_stub(stub), m_cacheRoot(std::move(cacheRoot)) {}

    // The address of a stand-in picture ("3.png").
    Q_INVOKABLE QString media(const QString &name) const
    {
        return m_stub->baseUrl().toString() + QStringLiteral("/media/tours/") + name;
    }
    Q_INVOKABLE void reset()
    {
        m_stub->reset();
        QDir(m_cacheRoot + QLatin1Char('/') + QString::fromLatin1(NetworkImageLoader::kFolderName)).removeRecursively();
    }
    Q_INVOKABLE void delayPictures(int ms)
    {
        m_stub->addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::Delay{ms}});
    }
    Q_INVOKABLE void failPictures(int status)
    {
        m_stub->addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::Status{status}});
    }
    // Pictures whose head is right but whose data stops short: recognised, then not decodable.
    Q_INVOKABLE void serveTruncatedPictures()
    {
        QFile png(QStringLiteral(QUILLFEN_BUNDLE_DIR "/assets/images/logo.png"));
        if (!png.open(QIODevice::ReadOnly))
            qFatal("the logo cannot be read");
        m_stub->addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1,
                                   FaultRule::Status{200, png.read(200), "image/png"}});
    }
    Q_INVOKABLE int pictureRequests() const
    {
        int count = 0;
        for (const RecordedRequest &request : m_stub->requests())
            count += request.path.startsWith(QLatin1String("/media/")) ? 1 : 0;
        return count;
    }
    Q_INVOKABLE bool isCached(const QString &address) const
    {
        return QFile::exists(m_cacheRoot + QLatin1Char('/') + QString::fromLatin1(NetworkImageLoader::kFolderName)
                             + QLatin1Char('/') + ImageDiskCache::keyFor(QUrl(address)));
    }

private:
    ApiStubServer *m_stub;
    QString m_cacheRoot;
};

class Setup : public QObject {
    Q_OBJECT
public:
    ~Setup() override { getIt.reset(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        app::ensureInitialized(engine, QUILLFEN_BUNDLE_DIR);
        app::installErrorHook(engine);
        if (!m_stub.listen())
            qFatal("the stand-in API cannot listen on loopback");
        const QString root = m_cache.path();
        getIt.reset();
        getIt.registerLazySingleton<NetworkImageLoader>(
            [root] { return std::make_shared<NetworkImageLoader>([root]() -> QCoro::Task<QString> { co_return root; }); });
        m_support = new PictureTestSupport(&m_stub, root);
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), m_support);
    }

private:
    QTemporaryDir m_cache;
    ApiStubServer m_stub;
    PictureTestSupport *m_support = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_network_image, Setup)
#include "tst_qml_network_image.moc"
