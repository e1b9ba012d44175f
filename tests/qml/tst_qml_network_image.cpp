// Qt Quick tests of NetworkImage: pictures from the stand-in API on loopback through the app's
// picture loader, decoded by Qt's image reader at the size shown.
#include "core/di/injection.h"
#include "core/network/image_disk_cache.h"
#include "core/network/network_image_loader.h"
#include "support/quick_test_setup.h"

#include <QFile>
#include <QtQuickTest>

#include <chrono>

// The picture suite's own controls, over the shared ones (whose reset also empties the cache).
class PictureTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    void reset() override
    {
        QuickTestSupport::reset();
        loader()->setTimeouts(NetworkImageLoader::kDefaultStallTimeout, NetworkImageLoader::kDefaultTotalTimeout);
    }
    // Shorter limits for the app's picture loader (until the next reset).
    Q_INVOKABLE void setPictureLimits(int stallMs, int totalMs)
    {
        loader()->setTimeouts(std::chrono::milliseconds(stallMs), std::chrono::milliseconds(totalMs));
    }
    // Connections on which the stand-in holds a never-answered request that the app has not closed.
    Q_INVOKABLE int heldConnections() const { return stub().heldConnections(); }

    // The address of a stand-in picture ("3.png").
    Q_INVOKABLE QString media(const QString &name) const
    {
        return stub().baseUrl().toString() + QStringLiteral("/media/tours/") + name;
    }
    Q_INVOKABLE void delayPictures(int ms)
    {
        stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::Delay{ms}});
    }
    Q_INVOKABLE void failPictures(int status)
    {
        stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::Status{status}});
    }
    // Pictures whose head is right but whose data stops short: recognised, then not decodable.
    Q_INVOKABLE void serveTruncatedPictures()
    {
        QFile png(QStringLiteral(QUILLFEN_BUNDLE_DIR "/assets/images/logo.png"));
        if (!png.open(QIODevice::ReadOnly))
            qFatal("the logo cannot be read");
        stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1,
                                  FaultRule::Status{200, png.read(200), "image/png"}});
    }
    Q_INVOKABLE int pictureRequests() const
    {
        int count = 0;
        for (const RecordedRequest &request : stub().requests())
            count += request.path.startsWith(QLatin1String("/media/")) ? 1 : 0;
        return count;
    }
    Q_INVOKABLE bool isCached(const QString &address) const
    {
        return QFile::exists(environment().cacheFolder.filePath(QString::fromLatin1(NetworkImageLoader::kFolderName))
                             + QLatin1Char('/') + ImageDiskCache::keyFor(QUrl(address)));
    }

private:
    static std::shared_ptr<NetworkImageLoader> loader() { return getIt.get<NetworkImageLoader>(); }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_network_image, QuickTestSetupWith<PictureTestSupport>)
#include "tst_qml_network_image.moc"
