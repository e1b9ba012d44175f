// Which picture addresses are fetched, and the disk cache that keeps them: entries named by a
// hash of the address, freshness, and pruning to a size.
#include "core/network/image_address.h"
#include "core/network/image_disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Backdates a file's modification time to `age` before now. The freshness and prune tests read
// that time as an entry's age, so 25h makes an entry just stored look older than a 24h limit.
void setAge(const QString &path, std::chrono::seconds age)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age.count()), QFileDevice::FileModificationTime));
}

// A distinct address for each n, so each n is its own cache entry under its own hashed name.
QUrl address(int n)
{
    return QUrl(QStringLiteral("https://images.quillfen.test/tours/%1.jpg").arg(n));
}

} // namespace

class TestImageCache : public QObject {
    Q_OBJECT

private slots:
    // The expected column holds the fully encoded address loadable() must return, or is empty when
    // it must return nothing. Only absolute http and https addresses with a host pass, after the
    // blanks around them are trimmed and the scheme is lowered.
    void loadableAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: not fetched

        QTest::newRow("https") << "https://cdn.quillfen.test/a.jpg" << "https://cdn.quillfen.test/a.jpg";
        QTest::newRow("http with port") << "http://127.0.0.1:8080/media/1.png" << "http://127.0.0.1:8080/media/1.png";
        QTest::newRow("upper-case scheme") << "HTTPS://cdn.quillfen.test/a.jpg" << "https://cdn.quillfen.test/a.jpg";
        QTest::newRow("blanks around") << "  https://cdn.quillfen.test/a.jpg \n" << "https://cdn.quillfen.test/a.jpg";
        QTest::newRow("query kept") << "https://cdn.quillfen.test/a.jpg?w=640&h=400" << "https://cdn.quillfen.test/a.jpg?w=640&h=400";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("relative path") << "/media/tours/1.png" << "";
        QTest::newRow("relative name") << "media/tours/1.png" << "";
        QTest::newRow("scheme-relative") << "//cdn.quillfen.test/a.jpg" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << "";
        QTest::newRow("qrc") << "qrc:/qt/qml/Quillfen/assets/images/logo.png" << "";
        QTest::newRow("ftp") << "ftp://cdn.quillfen.test/a.jpg" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("no host") << "http:///a.jpg" << "";
        QTest::newRow("scheme only") << "https://" << "";
        // A blank in the host is refused, while the rows below show a blank in the path or query
        // encoded as %20 instead.
        QTest::newRow("unencoded blank in host") << "https://cdn quillfen.test/a.jpg" << "";
        // What a browser loads is loaded, percent-encoded as a browser sends it.
        QTest::newRow("blank in path") << "http://127.0.0.1:8080/media/My Photo.jpg" << "http://127.0.0.1:8080/media/My%20Photo.jpg";
        QTest::newRow("blank already encoded") << "http://127.0.0.1:8080/media/My%20Photo.jpg" << "http://127.0.0.1:8080/media/My%20Photo.jpg";
        QTest::newRow("bar in path") << "https://cdn.quillfen.test/a|b.jpg" << "https://cdn.quillfen.test/a%7Cb.jpg";
        QTest::newRow("blank in query") << "https://cdn.quillfen.test/a.jpg?name=My Photo" << "https://cdn.quillfen.test/a.jpg?name=My%20Photo";
        QTest::newRow("quotes and brackets") << "https://cdn.quillfen.test/\"a\" <b> {c}.jpg" << "https://cdn.quillfen.test/%22a%22%20%3Cb%3E%20%7Bc%7D.jpg";
        QTest::newRow("caret and backquote") << "https://cdn.quillfen.test/a^b`c.jpg" << "https://cdn.quillfen.test/a%5Eb%60c.jpg";
        // A percent that is not followed by two hex digits is itself encoded as %25. An already
        // encoded %20 is kept as it is, not encoded twice.
        QTest::newRow("lone percent") << "https://cdn.quillfen.test/100%.jpg" << "https://cdn.quillfen.test/100%25.jpg";
        QTest::newRow("letters outside ASCII") << "https://cdn.quillfen.test/caf\u00e9 cr\u00e8me.jpg" << "https://cdn.quillfen.test/caf%C3%A9%20cr%C3%A8me.jpg";
        // Encoding does not admit other schemes or relative paths: with a blank in them, they are
        // refused just as they are without one.
        QTest::newRow("blank in a file address") << "file:///tmp/My Photo.jpg" << "";
        QTest::newRow("blank in a relative path") << "/media/My Photo.jpg" << "";
    }

    void loadableAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<QUrl> url = image_address::loadable(text);
        QCOMPARE(url.has_value(), !expected.isEmpty());
        if (url) {
            // Compared in FullyEncoded form so the bytes sent, such as %C3%A9, show instead of the
            // decoded letters.
            QCOMPARE(url->toString(QUrl::FullyEncoded), expected);
            // Written either way, it is one picture: one request address, one cache entry.
            QCOMPARE(image_address::loadable(expected), url);
            // StrictMode parses the expected text without repairing it, so the keys match only if
            // the cache key follows the encoded address alone.
            QCOMPARE(ImageDiskCache::keyFor(*url), ImageDiskCache::keyFor(QUrl(expected, QUrl::StrictMode)));
        }
    }

    // Allowed redirects stay on http or https with a host. The one step between those two that is
    // refused goes from https down to http. Any hop to another scheme, or to an address without a
    // host, is refused.
    void redirects_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("https to https elsewhere") << "https://a.test/1.jpg" << "https://b.test/1.jpg" << true;
        QTest::newRow("http to http") << "http://a.test/1.jpg" << "http://a.test/2.jpg" << true;
        QTest::newRow("https to http") << "https://a.test/1.jpg" << "http://a.test/1.jpg" << false;
        QTest::newRow("http to https") << "http://a.test/1.jpg" << "https://a.test/1.jpg" << true;
        QTest::newRow("http to https elsewhere") << "http://a.test/1.jpg" << "https://b.test/2.jpg" << true;
        QTest::newRow("to file") << "http://a.test/1.jpg" << "file:///etc/passwd" << false;
        QTest::newRow("to data") << "https://a.test/1.jpg" << "data:image/png;base64,AA==" << false;
        QTest::newRow("http to ftp") << "http://a.test/1.jpg" << "ftp://a.test/1.jpg" << false;
        QTest::newRow("http to javascript") << "http://a.test/1.jpg" << "javascript:alert(1)" << false;
        QTest::newRow("to no host") << "https://a.test/1.jpg" << "https:///1.jpg" << false;
        QTest::newRow("http to https without host") << "http://a.test/1.jpg" << "https:///1.jpg" << false;
    }

    void redirects()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(image_address::mayRedirect(QUrl(from), QUrl(to)), allowed);
    }

    void entriesAreNamedByTheHashOfTheAddress()
    {
        QTemporaryDir dir;
        ImageDiskCache cache(dir.filePath(QStringLiteral("pictures")));
        // An address that would make a path of its own if it were used as a name.
        const QUrl hostile(QStringLiteral("https://cdn.quillfen.test/../../etc/passwd?x=/../../y"));
        // store gives the path it wrote, or nothing when it fails. The name must be the
        // 64-character SHA-256 hex of the encoded address, so the dots and slashes of this address
        // never become parts of a path.
        const std::optional<QString> path = cache.store(hostile, QByteArrayLiteral("bytes"));
        QVERIFY(path);
        const QString expectedName = QString::fromLatin1(
            QCryptographicHash::hash(hostile.toEncoded(), QCryptographicHash::Sha256).toHex());
        QCOMPARE(QFileInfo(*path).fileName(), expectedName);
        // The entry sits directly in the cache folder, not in folders made from the address's path
        // or query.
        QCOMPARE(QFileInfo(*path).absolutePath(), QDir(dir.filePath(QStringLiteral("pictures"))).absolutePath());
        QCOMPARE(cache.find(hostile), path);
        // Exactly one file afterwards: storing leaves nothing else beside the entry.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("pictures"))).entryList(QDir::Files), QStringList{expectedName});

        // An address never stored is not found, even when another entry is present.
        QVERIFY(!cache.find(address(1)));
        cache.remove(hostile);
        QVERIFY(!cache.find(hostile));
    }

    void staleEntriesAreNotUsed()
    {
        QTemporaryDir dir;
        // The third argument is the freshness limit. kDefaultMaxBytes keeps the size limit out of
        // this test.
        ImageDiskCache cache(dir.path(), ImageDiskCache::kDefaultMaxBytes, 24h);
        const std::optional<QString> path = cache.store(address(1), QByteArrayLiteral("bytes"));
        QVERIFY(path);
        // At 23h the entry is within the 24h limit and is found. At 25h it is past the limit, so
        // find gives nothing.
        setAge(*path, 23h);
        QVERIFY(cache.find(address(1)));
        setAge(*path, 25h);
        QVERIFY(!cache.find(address(1)));
        // Stored again, it is fresh again.
        QVERIFY(cache.store(address(1), QByteArrayLiteral("new bytes")));
        QVERIFY(cache.find(address(1)));
    }

    void pruneRemovesStaleThenOldestEntriesAndNothingElse()
    {
        QTemporaryDir dir;
        // A size limit of 250 bytes and a freshness limit of 24h, against five entries of 100
        // bytes each.
        ImageDiskCache cache(dir.path(), 250, 24h);
        const QByteArray hundred(100, 'x');
        for (int n = 1; n <= 4; ++n) {
            const std::optional<QString> path = cache.store(address(n), hundred);
            QVERIFY(path);
            // Ages 9h, 8h, 7h and 6h for entries 1 to 4: all fresh, ordered oldest first.
            setAge(*path, std::chrono::hours(10 - n)); // 1 is the oldest
        }
        const std::optional<QString> stale = cache.store(address(5), hundred);
        QVERIFY(stale);
        setAge(*stale, 30h);
        // Not ours: kept whatever its age.
        QFile other(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(QByteArray(1000, 'n'));
        other.close();
        setAge(other.fileName(), 48h);
        // Left over by an interrupted write: removed once it is old.
        const QString leftover = dir.filePath(ImageDiskCache::keyFor(address(6)) + QStringLiteral(".aBc123"));
        QFile partial(leftover);
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write("half");
        partial.close();
        setAge(leftover, 2h);

        // Only the five 100-byte entries count, giving 500. The 1000 bytes of notes.txt and the 4
        // bytes of the leftover are not in the size.
        QCOMPARE(cache.size(), 500);
        // Trace: entry 5 goes first as stale (30h against 24h), leaving 400 bytes, still over 250.
        // Then the oldest go, 1 at 9h and 2 at 8h, leaving 200 bytes within 250. So 3 and 4 stay.
        cache.prune();

        QVERIFY(!cache.find(address(5)));
        QVERIFY(!QFile::exists(*stale));
        QVERIFY(!cache.find(address(1)));
        QVERIFY(!cache.find(address(2)));
        QVERIFY(cache.find(address(3)));
        QVERIFY(cache.find(address(4)));
        QCOMPARE(cache.size(), 200);
        QVERIFY(QFile::exists(other.fileName()));
        // The leftover is only 2h old, well under the 24h entry limit, yet it is removed: a
        // leftover needs less age than an entry.
        QVERIFY(!QFile::exists(leftover));
    }

    void storeFailsCleanlyWhereTheFolderCannotBeWritten()
    {
        QTemporaryDir dir;
        // A file where the folder should be.
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The cache path names an existing file, so no folder can be made there. store must give
        // nothing rather than a path, and find and prune must still run.
        ImageDiskCache cache(blocked);
        QVERIFY(!cache.store(address(1), QByteArrayLiteral("bytes")));
        QVERIFY(!cache.find(address(1)));
        cache.prune(); // nothing to do, nothing breaks
    }
};

QTEST_GUILESS_MAIN(TestImageCache)
#include "tst_image_cache.moc"
