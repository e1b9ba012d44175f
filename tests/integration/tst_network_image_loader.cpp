// The picture loader against the stand-in API on loopback: the disk cache, shared and cancelled
// downloads, what it refuses to request, what it never sends, and every way a reply can fail.
#include "api_stub_server.h"
#include "core/network/image_disk_cache.h"
#include "core/network/network_image_loader.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// What one acquire ended with.
struct Outcome {
    bool done = false;
    int calls = 0;
    std::optional<QUrl> file;
    // Stays -1 until the callback runs; otherwise holds milliseconds since the test's clock
    // started, so a failure's time can be compared with the stall limit the test set.
    qint64 doneAtMs = -1; // on the test's clock
};

// Used to wait for a whole batch of acquires; an empty list counts as all done, because
// std::all_of is true on an empty range.
bool allDone(const QList<std::shared_ptr<Outcome>> &outcomes)
{
    return std::all_of(outcomes.cbegin(), outcomes.cend(), [](const auto &outcome) { return outcome->done; });
}

// Builds a real PNG in memory, so the server can serve bytes that decode as a picture: 4x4 for the
// data address, 16x10 for bodies set in fault rules.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry a FaultRule::Action in data rows.
Q_DECLARE_METATYPE(FaultRule::Action)

class TestNetworkImageLoader : public QObject {
    Q_OBJECT

private:
    // One server for the whole test case: it listens once in initTestCase and is reset before each
    // test.
    ApiStubServer m_stub;
    // A fresh temporary folder per test; destroying it deletes whatever the loader cached there.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<NetworkImageLoader> m_loader;
    // Copied into each callback, and a copy keeps the same start point, so doneAtMs is measured
    // from the start of the test.
    QElapsedTimer m_clock; // started as each test starts

    // The process-wide TLS default as it was before any test changed it; cleanup puts it back so
    // trust granted in one data row does not carry into the next.
    QSslConfiguration m_defaultTls;

    QString media(const QString &name) const { return m_stub.baseUrl().toString() + QStringLiteral("/media/tours/") + name; }
    // Same picture path on the server's TLS port; its certificate is refused unless
    // trustTheStandInCertificate has run.
    QString tlsMedia(const QString &name) const { return m_stub.tlsBaseUrl().toString() + QStringLiteral("/media/tours/") + name; }

    // From now on (until the test ends) the stand-in's test certificate is trusted, as a
    // certificate of a real picture host would be.
    void trustTheStandInCertificate()
    {
        // Starts from the current default so that certificates added earlier stay trusted;
        // setDefaultConfiguration changes the default for the whole process, which cleanup undoes.
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(ApiStubServer::tlsCertificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }

    // The loader receives its base folder from a coroutine rather than a plain string; the cache
    // itself sits in the kFolderName subfolder, as cachedFiles assumes.
    std::unique_ptr<NetworkImageLoader> makeLoader(const QString &folder)
    {
        return std::make_unique<NetworkImageLoader>([folder]() -> QCoro::Task<QString> { co_return folder; });
    }

    // The callback owns a shared_ptr to the outcome, so the outcome stays alive for as long as the
    // loader keeps the callback. The tests treat a returned ticket of 0 as meaning the callback
    // has already run.
    NetworkImageLoader::Ticket acquire(NetworkImageLoader &loader, const QString &address, std::shared_ptr<Outcome> outcome)
    {
        return loader.acquire(address, [outcome, clock = m_clock](std::optional<QUrl> file) {
            outcome->done = true;
            ++outcome->calls;
            outcome->file = std::move(file);
            outcome->doneAtMs = clock.elapsed();
        });
    }

    // Fetches one address with the test's loader and waits for the answer.
    std::shared_ptr<Outcome> fetch(const QString &address)
    {
        auto outcome = std::make_shared<Outcome>();
        acquire(*m_loader, address, outcome);
        // QTRY_VERIFY returns from the enclosing function when it fails, which cannot compile in a
        // function that returns a value, so it sits in a lambda that is called at once; the
        // failure is still recorded and the outcome is returned anyway.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 20000); }();
        return outcome;
    }

    // Keeps only picture requests, so counts ignore anything else the server recorded.
    QList<RecordedRequest> mediaRequests() const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_stub.requests()) {
            if (request.path.startsWith(QLatin1String("/media/")))
                found << request;
        }
        return found;
    }

    QStringList cachedFiles() const
    {
        // Lists only files, so an empty list shows that a failed reply left nothing behind in the
        // cache folder.
        return QDir(m_dir->filePath(QString::fromLatin1(NetworkImageLoader::kFolderName))).entryList(QDir::Files);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_stub.listen());
        // The TLS listener is needed by the redirect tests, which switch between the plain port
        // and the TLS port.
        QVERIFY(m_stub.listenTls());
        // Read before any test can call trustTheStandInCertificate.
        m_defaultTls = QSslConfiguration::defaultConfiguration();
    }

    void init()
    {
        // Tests count recorded requests and add faults from this point on, so each test starts
        // from a reset server.
        m_stub.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        // A new loader over an empty folder, so no cached picture or counter carries over from the
        // previous test.
        m_loader = makeLoader(m_dir->path());
        m_clock.start();
    }

    void cleanup()
    {
        // The loader goes before its folder, so the folder is never deleted while a live loader
        // still points into it.
        m_loader.reset();
        m_dir.reset();
        QSslConfiguration::setDefaultConfiguration(m_defaultTls);
    }

    void fetchesIntoTheCacheFolderUnderAHashName()
    {
        const QString address = media(QStringLiteral("3.png"));
        const auto outcome = fetch(address);
        QVERIFY(outcome->file);
        QVERIFY(outcome->file->isLocalFile());
        const QString path = outcome->file->toLocalFile();
        // The cached file is named by ImageDiskCache::keyFor of the requested address, not by the
        // picture's own name.
        QCOMPARE(QFileInfo(path).fileName(), ImageDiskCache::keyFor(QUrl(address)));
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QDir(m_dir->filePath(QString::fromLatin1(NetworkImageLoader::kFolderName))).absolutePath());
        QCOMPARE(m_loader->cacheFolder(), QFileInfo(path).absolutePath());
        QVERIFY(!QImage(path).isNull());
        // Without a fault rule the server's own picture is served; the test expects it at 640x400.
        QCOMPARE(QImage(path).size(), QSize(640, 400));
        QCOMPARE(mediaRequests().size(), 1);

        // Asked again: answered from the disk before acquire returns, nothing requested.
        auto again = std::make_shared<Outcome>();
        // A ticket of 0 together with done already set means the answer came synchronously from
        // the disk cache.
        QCOMPARE(acquire(*m_loader, address, again), NetworkImageLoader::Ticket(0));
        QVERIFY(again->done);
        QCOMPARE(again->file, outcome->file);

        // A later run of the app finds it on disk too.
        auto nextRun = makeLoader(m_dir->path());
        auto fromDisk = std::make_shared<Outcome>();
        acquire(*nextRun, address, fromDisk);
        // Polled, not checked at once: the test does not require a brand-new loader to answer
        // during acquire.
        QTRY_VERIFY(fromDisk->done);
        QCOMPARE(fromDisk->file, outcome->file);
        // Zero requests from the new loader shows the file on disk was enough.
        QCOMPARE(nextRun->requestsSent(), 0);
        QCOMPARE(mediaRequests().size(), 1);
    }

    void screensAskingForTheSamePictureShareOneDownload()
    {
        // A 300 ms delay keeps the first download open while the second acquire arrives, so the
        // two overlap.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/tours/4.png"), 1, FaultRule::Delay{300}});
        const QString address = media(QStringLiteral("4.png"));
        auto first = std::make_shared<Outcome>();
        auto second = std::make_shared<Outcome>();
        // Both tickets are non-zero, since neither can be answered from the disk.
        QVERIFY(acquire(*m_loader, address, first) != 0);
        QVERIFY(acquire(*m_loader, address, second) != 0);
        QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, 20000);
        QVERIFY(first->file);
        QCOMPARE(second->file, first->file);
        QCOMPARE(first->calls, 1);
        QCOMPARE(second->calls, 1);
        // A single request sent for two acquirers shows they shared it, and calls of 1 each shows
        // both were answered exactly once.
        QCOMPARE(m_loader->requestsSent(), 1);
        QCOMPARE(mediaRequests().size(), 1);
    }

    void addressesThatAreNotWebAreNeverRequested_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("  ");
        QTest::newRow("relative path") << QStringLiteral("/api/v1/media/tours/1.png");
        QTest::newRow("relative name") << QStringLiteral("media/tours/1.png");
        // A data address holding a valid PNG is still refused, so it is the scheme that matters,
        // not whether the content decodes.
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(4, 4).toBase64());
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/media/tours/1.png");
    }

    void addressesThatAreNotWebAreNeverRequested()
    {
        QFETCH(QString, address);
        auto outcome = std::make_shared<Outcome>();
        // Refused addresses are answered during acquire: ticket 0, with done already set and no
        // file.
        QCOMPARE(acquire(*m_loader, address, outcome), NetworkImageLoader::Ticket(0));
        QVERIFY(outcome->done);
        QVERIFY(!outcome->file);
        QCOMPARE(m_loader->requestsSent(), 0);
        // A short wait gives any request that did slip out time to reach the server before the
        // empty check.
        QTest::qWait(50);
        QVERIFY(m_stub.requests().isEmpty());
    }

    void aLocalFileIsNeverShownEvenWhenItIsAPicture()
    {
        // A picture that exists on this machine: a "file:" address from the server must not reveal it.
        const QString path = m_dir->filePath(QStringLiteral("private.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(8, 8));
        file.close();
        auto outcome = std::make_shared<Outcome>();
        // QUrl::fromLocalFile turns the path into a file: address, as a server might send it.
        QCOMPARE(acquire(*m_loader, QUrl::fromLocalFile(path).toString(), outcome), NetworkImageLoader::Ticket(0));
        QVERIFY(outcome->done);
        QVERIFY(!outcome->file);
        QCOMPARE(m_loader->requestsSent(), 0);
    }

    void sendsNeitherTokenNorCookies()
    {
        // The first picture's reply tries to set a cookie; the next request must not return it.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/tours/5.png"), 1,
                                  FaultRule::Status{200, pngBytes(16, 10), "image/png",
                                                    {{"Set-Cookie", "session=abc123; Path=/"}}}});
        // The first reply carries Set-Cookie, so the second fetch shows whether the loader sent it
        // back.
        QVERIFY(fetch(media(QStringLiteral("5.png")))->file);
        QVERIFY(fetch(media(QStringLiteral("6.png")))->file);
        const QList<RecordedRequest> requests = mediaRequests();
        QCOMPARE(requests.size(), 2);
        for (const RecordedRequest &request : requests) {
            // Checked on both requests: the first must carry no Authorization header, and neither
            // may carry a cookie.
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.hasHeader("Cookie"));
        }
    }

    void failuresShowNoPictureAndStoreNothing_data()
    {
        QTest::addColumn<FaultRule::Action>("action");
        QTest::addColumn<int>("maxBytes"); // 0: the default

        // Each row makes every picture request fail in its own way; the test then expects no file,
        // one callback and an empty cache.
        QTest::newRow("404") << FaultRule::Action(FaultRule::Status{404}) << 0;
        QTest::newRow("500") << FaultRule::Action(FaultRule::Status{500}) << 0;
        QTest::newRow("html page") << FaultRule::Action(FaultRule::Status{200, QByteArray("<html><body>Oops</body></html>"), "text/html"}) << 0;
        QTest::newRow("text called a png") << FaultRule::Action(FaultRule::Status{200, QByteArray("not a picture at all"), "image/png"}) << 0;
        QTest::newRow("empty body") << FaultRule::Action(FaultRule::Status{200, QByteArray(), "image/png"}) << 0;
        QTest::newRow("json") << FaultRule::Action(FaultRule::MalformedJson{}) << 0;
        QTest::newRow("cut mid reply") << FaultRule::Action(FaultRule::CloseMidReply{}) << 0;
        QTest::newRow("never answers") << FaultRule::Action(FaultRule::NeverReply{}) << 0;
        // The 5000 ms delay is longer than the 1500 ms total limit set in the test.
        QTest::newRow("answers too late") << FaultRule::Action(FaultRule::Delay{5000}) << 0;
        // No delay, so the body arrives at once, but the row lowers the byte limit to 1000, which
        // the served picture is expected to exceed.
        QTest::newRow("too big") << FaultRule::Action(FaultRule::Delay{0}) << 1000;
        // A redirect status with no Location header, so there is nowhere to follow it to.
        QTest::newRow("redirect without a place") << FaultRule::Action(FaultRule::Status{302, QByteArray(), "text/plain"}) << 0;
    }

    void failuresShowNoPictureAndStoreNothing()
    {
        QFETCH(FaultRule::Action, action);
        QFETCH(int, maxBytes);
        // The wildcard path with -1 makes every picture request fail the same way.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, action});
        // The first argument is the stall limit and the second the total limit (compare the
        // defaults passed later); 1000 ms and 1500 ms keep hanging rows short.
        m_loader->setTimeouts(1000ms, 1500ms);
        if (maxBytes > 0)
            m_loader->setMaxBytes(maxBytes);

        QElapsedTimer elapsed;
        elapsed.start();
        const auto outcome = fetch(media(QStringLiteral("7.png")));
        QVERIFY(!outcome->file);
        QCOMPARE(outcome->calls, 1);
        // Ten seconds leaves plenty of room above the 1500 ms total limit while still catching a
        // loader that never gives up.
        QVERIFY2(elapsed.elapsed() < 10000, "a failing picture must end in about the total time-out");
        QVERIFY(cachedFiles().isEmpty());
        // Nothing may be left running after a failure, including on the hanging rows.
        QCOMPARE(m_loader->activeDownloads(), 0);

        // Once the server is well again, the picture comes.
        m_stub.clearFaults();
        // Only the too-big row lowered the limit; it has to go back up before the same picture can
        // be accepted.
        m_loader->setMaxBytes(NetworkImageLoader::kDefaultMaxBytes);
        // The same address now succeeds, so the failure was not remembered in place of a picture.
        QVERIFY(fetch(media(QStringLiteral("7.png")))->file);
    }

    void followsRedirectsWithinTheScheme()
    {
        // The 301 points to a path on the same host and the same scheme, which the loader follows.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/tours/moved.png"), -1,
                                  FaultRule::Status{301, QByteArray(), "text/plain", {{"Location", "/api/v1/media/tours/8.png"}}}});
        const QString address = media(QStringLiteral("moved.png"));
        const auto outcome = fetch(address);
        QVERIFY(outcome->file);
        // Kept under the address the screen asked for.
        QCOMPARE(QFileInfo(outcome->file->toLocalFile()).fileName(), ImageDiskCache::keyFor(QUrl(address)));
        // Two picture requests: the address asked for, then the target of the redirect.
        QCOMPARE(mediaRequests().size(), 2);
        QCOMPARE(mediaRequests().at(1).path, QStringLiteral("/media/tours/8.png"));
    }

    void redirectsBetweenSchemes_data()
    {
        QTest::addColumn<bool>("startOverTls");   // the address the screen asks for is https
        QTest::addColumn<QString>("location");    // {plain}: the plain port, {tls}: the TLS port
        QTest::addColumn<bool>("trusted");        // the TLS certificate is trusted
        QTest::addColumn<bool>("followed");

        // A redirect is expected to be followed only when it stays on https or moves up from http
        // to https and the certificate is trusted.
        QTest::newRow("http up to https") << false << "https://127.0.0.1:{tls}/api/v1/media/tours/9.png" << true << true;
        QTest::newRow("https to https") << true << "https://127.0.0.1:{tls}/api/v1/media/tours/9.png" << true << true;
        QTest::newRow("http up to an untrusted https") << false << "https://127.0.0.1:{tls}/api/v1/media/tours/9.png" << false << false;
        QTest::newRow("https down to http") << true << "http://127.0.0.1:{plain}/api/v1/media/tours/9.png" << true << false;
        // The first hop goes up to TLS, where down.png redirects back to plain http; that second
        // hop is refused, so 9.png is never requested.
        QTest::newRow("http up to https, then back down to http")
            << false << "https://127.0.0.1:{tls}/api/v1/media/tours/down.png" << true << false;
        QTest::newRow("to file") << false << "file:///etc/passwd" << true << false;
        QTest::newRow("to data") << false << "data:image/png;base64,AAAA" << true << false;
        QTest::newRow("to ftp") << false << "ftp://127.0.0.1:{plain}/api/v1/media/tours/9.png" << true << false;
    }

    void redirectsBetweenSchemes()
    {
        QFETCH(bool, startOverTls);
        QFETCH(QString, location);
        QFETCH(bool, trusted);
        QFETCH(bool, followed);
        // Trust is granted through the process-wide default, which cleanup restores after each
        // row.
        if (trusted)
            trustTheStandInCertificate();
        // Fills the placeholders with the ports the server is actually listening on; the ports
        // change from run to run, so they cannot be written into the data rows.
        const auto place = [this](const QString &pattern) {
            return QString(pattern)
                .replace(QLatin1String("{plain}"), QString::number(m_stub.port()))
                .replace(QLatin1String("{tls}"), QString::number(m_stub.tlsBaseUrl().port()))
                .toUtf8();
        };
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/tours/moved.png"), -1,
                                  FaultRule::Status{302, QByteArray(), "text/plain", {{"Location", place(location)}}}});
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/tours/down.png"), -1,
                                  FaultRule::Status{302, QByteArray(), "text/plain",
                                                    {{"Location", place(QStringLiteral("http://127.0.0.1:{plain}/api/v1/media/tours/9.png"))}}}});
        // The starting scheme is chosen by the row; the same moved.png rule answers on either
        // port.
        const QString address = startOverTls ? tlsMedia(QStringLiteral("moved.png")) : media(QStringLiteral("moved.png"));
        const auto outcome = fetch(address);
        // An empty optional converts to false, so this compares whether a picture came with
        // whether the row expects the redirect to be followed.
        QCOMPARE(bool(outcome->file), followed);
        QList<QString> paths;
        for (const RecordedRequest &request : mediaRequests())
            paths << request.path;
        if (followed) {
            // Kept under the address the screen asked for.
            QCOMPARE(QFileInfo(outcome->file->toLocalFile()).fileName(), ImageDiskCache::keyFor(QUrl(address)));
            QCOMPARE(paths, (QList<QString>{QStringLiteral("/media/tours/moved.png"), QStringLiteral("/media/tours/9.png")}));
        } else {
            // On refused rows the redirect target must never reach the server; the recorded paths
            // are printed on failure.
            QVERIFY2(!paths.contains(QStringLiteral("/media/tours/9.png")), qPrintable(paths.join(u' ')));
            QVERIFY(cachedFiles().isEmpty());
        }
    }

    void addressesABrowserLoadsAreSentEncoded_data()
    {
        QTest::addColumn<QString>("name"); // as the server wrote it in the address
        QTest::newRow("blank") << QStringLiteral("My Photo.png");
        QTest::newRow("bar") << QStringLiteral("a|b.png");
        QTest::newRow("letters outside ASCII") << QStringLiteral("caf\u00e9 cr\u00e8me.png");
    }

    void addressesABrowserLoadsAreSentEncoded()
    {
        QFETCH(QString, name);
        // The rule uses the name as written, so the server matches the path after decoding it.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/tours/") + name, -1,
                                  FaultRule::Status{200, pngBytes(16, 10), "image/png"}});
        const auto outcome = fetch(media(name));
        QVERIFY(outcome->file);
        QCOMPARE(mediaRequests().size(), 1);
        // The recorded path equals the unencoded name, so blanks, bars and non-ASCII letters
        // travelled encoded and were decoded by the server into the same path.
        QCOMPARE(mediaRequests().at(0).path, QStringLiteral("/media/tours/") + name);
        // The same picture written percent-encoded is the cached one.
        auto encoded = std::make_shared<Outcome>();
        // Percent-encoding the name by hand must give the same cache key, so this second acquire
        // is answered from disk with ticket 0.
        QCOMPARE(acquire(*m_loader, m_stub.baseUrl().toString() + QStringLiteral("/media/tours/")
                                        + QString::fromLatin1(QUrl::toPercentEncoding(name)), encoded),
                 NetworkImageLoader::Ticket(0));
        QCOMPARE(encoded->file, outcome->file);
    }

    void stopsFollowingARedirectLoop()
    {
        // The redirect points to itself, so only the loader's own limit ends the chain.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/tours/loop.png"), -1,
                                  FaultRule::Status{302, QByteArray(), "text/plain", {{"Location", "/api/v1/media/tours/loop.png"}}}});
        QVERIFY(!fetch(media(QStringLiteral("loop.png")))->file);
        // The first request plus one for each redirect followed, up to kMaxRedirects of them.
        QCOMPARE(m_loader->requestsSent(), NetworkImageLoader::kMaxRedirects + 1);
    }

    void releasingTheLastTicketCancelsTheDownload()
    {
        // Only the first picture request hangs, so fetching again later is served normally.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), 1, FaultRule::NeverReply{}});
        const QString address = media(QStringLiteral("10.png"));
        auto first = std::make_shared<Outcome>();
        auto second = std::make_shared<Outcome>();
        const auto ticket1 = acquire(*m_loader, address, first);
        const auto ticket2 = acquire(*m_loader, address, second);
        // Two acquirers, one request to the server.
        QTRY_COMPARE(mediaRequests().size(), 1);
        QCOMPARE(m_loader->activeDownloads(), 1);

        m_loader->release(ticket1);
        QCOMPARE(m_loader->activeDownloads(), 1); // the other screen still wants it
        // The download stops only when the last ticket for it is released.
        m_loader->release(ticket2);
        QCOMPARE(m_loader->activeDownloads(), 0);
        // Releasing a ticket that is already gone must not disturb the count.
        m_loader->release(ticket2); // twice: nothing happens
        QTest::qWait(100);
        // Released acquirers are never called back, not even with an empty result.
        QVERIFY(!first->done);
        QVERIFY(!second->done);

        // Asked for again, it is fetched anew.
        QVERIFY(fetch(address)->file);
        // Two requests: the one that was cancelled and the new one.
        QCOMPARE(m_loader->requestsSent(), 2);
    }

    void picturesThatNeverAnswerFreeTheirConnections()
    {
        // More pictures than Qt opens connections to one host (six), none of them ever answered:
        // each ends at its limit and closes its connection, so once the server answers again,
        // pictures come again.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::NeverReply{}});
        // Short limits (300 ms stall, 600 ms total) so all eight hanging pictures fail quickly.
        m_loader->setTimeouts(300ms, 600ms);
        QList<std::shared_ptr<Outcome>> stalled;
        // Eight different addresses, so none of them share a download.
        for (int n = 31; n <= 38; ++n) {
            stalled << std::make_shared<Outcome>();
            acquire(*m_loader, media(QStringLiteral("%1.png").arg(n)), stalled.last());
        }
        QTRY_VERIFY_WITH_TIMEOUT(allDone(stalled), 20000);
        for (const auto &outcome : stalled)
            QVERIFY(!outcome->file);
        QCOMPARE(m_loader->activeDownloads(), 0);
        // The server itself sees the connections closed, not just the loader's count dropping.
        QTRY_COMPARE_WITH_TIMEOUT(m_stub.heldConnections(), 0, 20000);

        // The server is well again and the screen loads its pictures again: they come.
        m_stub.clearFaults();
        // Back to the defaults, so the reloads are not cut off by the short limits.
        m_loader->setTimeouts(NetworkImageLoader::kDefaultStallTimeout, NetworkImageLoader::kDefaultTotalTimeout);
        QList<std::shared_ptr<Outcome>> reloaded;
        for (int n = 31; n <= 38; ++n) {
            reloaded << std::make_shared<Outcome>();
            acquire(*m_loader, media(QStringLiteral("%1.png").arg(n)), reloaded.last());
        }
        QTRY_VERIFY_WITH_TIMEOUT(allDone(reloaded), 20000);
        for (const auto &outcome : reloaded)
            QVERIFY(outcome->file);
    }

    void aReleasedPictureFreesItsConnection()
    {
        // Six pictures that never answer take every connection Qt opens to the host; nobody
        // wants them any more: their connections close, and the next picture comes at once.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::NeverReply{}});
        QList<NetworkImageLoader::Ticket> tickets;
        auto outcome = std::make_shared<Outcome>();
        // All six share one outcome; it only has to show that none of them was answered.
        for (int n = 41; n <= 46; ++n)
            tickets << acquire(*m_loader, media(QStringLiteral("%1.png").arg(n)), outcome);
        QTRY_COMPARE_WITH_TIMEOUT(mediaRequests().size(), 6, 20000);
        // Waits until the server holds all six connections, so every connection is busy before
        // anything is released.
        QTRY_COMPARE_WITH_TIMEOUT(m_stub.heldConnections(), 6, 20000);
        for (const NetworkImageLoader::Ticket ticket : tickets)
            m_loader->release(ticket);
        // Releasing drops the active count synchronously; the connections close afterwards, which
        // the next check waits for.
        QCOMPARE(m_loader->activeDownloads(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_stub.heldConnections(), 0, 20000);
        QVERIFY(!outcome->done);

        // Well within the loader's own time limits (30 s), a new picture comes.
        m_stub.clearFaults();
        // Comes at once because a freed connection is available, not because a time limit ran out.
        QVERIFY(fetch(media(QStringLiteral("47.png")))->file);
    }

    void picturesWaitingBehindStalledOnesComeWhenTheirTurnComes()
    {
        // Six pictures of the host are never answered, every later one after a second. The six
        // hold every connection Qt opens to the host until their own limits end them; the eight
        // asked for meanwhile wait their turn, and their limits count from when they are sent:
        // they come, without being asked for again.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), 6, FaultRule::NeverReply{}});
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::Delay{1000}});
        // With a 3000 ms stall and 4000 ms total, a one-second reply fits only if the limits start
        // when the request is sent, not when acquire was called.
        const auto stall = 3000ms;
        m_loader->setTimeouts(stall, 4000ms);
        QList<std::shared_ptr<Outcome>> stalled;
        for (int n = 81; n <= 86; ++n) {
            stalled << std::make_shared<Outcome>();
            acquire(*m_loader, media(QStringLiteral("%1.png").arg(n)), stalled.last());
        }
        // The eight are queued only once all six connections are held, so they really do wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_stub.heldConnections(), 6, 20000);
        QList<std::shared_ptr<Outcome>> later;
        for (int n = 91; n <= 98; ++n) {
            later << std::make_shared<Outcome>();
            acquire(*m_loader, media(QStringLiteral("%1.png").arg(n)), later.last());
        }

        // Sixty seconds covers the six failing at about 3 to 4 s plus the eight queued behind them
        // at one second each.
        QTRY_VERIFY_WITH_TIMEOUT(allDone(stalled) && allDone(later), 60000);
        for (int i = 0; i < later.size(); ++i)
            QVERIFY2(later.at(i)->file, qPrintable(QStringLiteral("picture %1 did not come").arg(91 + i)));
        // The six failed at their own limit (a timer may fire a little early), once each.
        for (const auto &outcome : stalled) {
            QVERIFY(!outcome->file);
            QCOMPARE(outcome->calls, 1);
            // Ten percent tolerance: with the 3000 ms stall, a failure at 2700 ms or later passes.
            QVERIFY2(outcome->doneAtMs >= stall.count() * 9 / 10, qPrintable(QString::number(outcome->doneAtMs)));
        }
        // Each of the eight reached the stand-in once.
        QStringList paths;
        for (const RecordedRequest &request : mediaRequests())
            paths << request.path;
        for (int n = 91; n <= 98; ++n)
            QCOMPARE(paths.count(QStringLiteral("/media/tours/%1.png").arg(n)), 1);
        // 14 = the six hanging requests + the eight later ones, so nothing was sent twice.
        QCOMPARE(paths.size(), 14);
        QCOMPARE(m_loader->activeDownloads(), 0);
        QCOMPARE(m_loader->waitingRequests(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_stub.heldConnections(), 0, 20000);
    }

    void aWaitingPictureNoLongerWantedIsNeverSent()
    {
        // Six pictures that are never answered hold the host's connections; of the two asked for
        // after them, the first is let go while it waits: it leaves the line unsent, and the
        // second goes when a connection is free.
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), 6, FaultRule::NeverReply{}});
        // With a 1000 ms stall and a 1500 ms total, a hanging picture frees its connection within
        // a couple of seconds.
        m_loader->setTimeouts(1000ms, 1500ms);
        auto stalled = std::make_shared<Outcome>();
        for (int n = 101; n <= 106; ++n)
            acquire(*m_loader, media(QStringLiteral("%1.png").arg(n)), stalled);
        QTRY_COMPARE_WITH_TIMEOUT(m_stub.heldConnections(), 6, 20000);
        auto unwanted = std::make_shared<Outcome>();
        auto wanted = std::make_shared<Outcome>();
        const auto unwantedTicket = acquire(*m_loader, media(QStringLiteral("107.png")), unwanted);
        acquire(*m_loader, media(QStringLiteral("108.png")), wanted);
        // Both later pictures wait, because all six connections are taken.
        QCOMPARE(m_loader->waitingRequests(), 2);

        // A waiting request that is released leaves the queue at once, before it is ever sent.
        m_loader->release(unwantedTicket);
        QCOMPARE(m_loader->waitingRequests(), 1);
        // 108.png goes out when one of the six reaches its limit and frees a connection.
        QTRY_VERIFY_WITH_TIMEOUT(wanted->done, 20000);
        QVERIFY(wanted->file);
        QVERIFY(!unwanted->done);
        QStringList paths;
        for (const RecordedRequest &request : mediaRequests())
            paths << request.path;
        QVERIFY2(!paths.contains(QStringLiteral("/media/tours/107.png")), qPrintable(paths.join(u' ')));
        QVERIFY(paths.contains(QStringLiteral("/media/tours/108.png")));
        // 7 = the six hanging requests + 108.png; 107.png was never sent.
        QCOMPARE(m_loader->requestsSent(), 7);
    }

    void aCacheFolderThatCannotBeHadStillShowsPictures()
    {
        // The folder coroutine fails instead of giving a folder.
        auto loader = std::make_unique<NetworkImageLoader>([]() -> QCoro::Task<QString> {
            // The co_return makes this lambda a coroutine, so the exception is raised inside the
            // task, not at the call.
            throw std::runtime_error("channel-not-found");
            co_return QString();
        });
        auto outcome = std::make_shared<Outcome>();
        acquire(*loader, media(QStringLiteral("11.png")), outcome);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 20000);
        QVERIFY(outcome->file);
        QVERIFY(!loader->cacheFolder().isEmpty());
        // A cache folder is still used, just not one under the folder the test provided.
        QVERIFY(!loader->cacheFolder().startsWith(m_dir->path()));
        QVERIFY(QFile::exists(outcome->file->toLocalFile()));
    }

    void discardDropsTheCachedCopy()
    {
        const QString address = media(QStringLiteral("12.png"));
        const auto outcome = fetch(address);
        QVERIFY(outcome->file);
        // The cached file is removed at once, before any further event processing.
        m_loader->discard(address);
        QVERIFY(!QFile::exists(outcome->file->toLocalFile()));
        QVERIFY(fetch(address)->file);
        // The second fetch went to the network, since the copy on disk was gone.
        QCOMPARE(m_loader->requestsSent(), 2);
    }

    void theLoaderMayGoWhileDownloadsRun()
    {
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::NeverReply{}});
        auto outcome = std::make_shared<Outcome>();
        acquire(*m_loader, media(QStringLiteral("13.png")), outcome);
        // Both acquires share one outcome, so a single check covers both callbacks.
        acquire(*m_loader, media(QStringLiteral("14.png")), outcome);
        QTRY_COMPARE(mediaRequests().size(), 2);
        // Destroying the loader while two requests hang must neither crash nor call back.
        m_loader.reset();
        // Gives any stray queued callback a chance to run before the check.
        QTest::qWait(100);
        QVERIFY(!outcome->done);
    }

    void theLoaderMayGoWhilePicturesWaitTheirTurn()
    {
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::NeverReply{}});
        auto outcome = std::make_shared<Outcome>();
        for (int n = 111; n <= 118; ++n)
            acquire(*m_loader, media(QStringLiteral("%1.png").arg(n)), outcome);
        // Six picture requests reach the server and the other two wait in the loader's queue.
        QTRY_COMPARE(mediaRequests().size(), 6);
        QCOMPARE(m_loader->waitingRequests(), 2);
        m_loader.reset();
        // Destroying the loader also closes the connections the server was holding.
        QTRY_COMPARE_WITH_TIMEOUT(m_stub.heldConnections(), 0, 20000);
        QVERIFY(!outcome->done);
        // Still six: the two waiting pictures were dropped, not sent, when the loader went.
        QCOMPARE(mediaRequests().size(), 6);
    }
};

// Generates main, which creates the application object and runs every private slot as a test; the
// .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNetworkImageLoader)
#include "tst_network_image_loader.moc"
