/*
 * Keeps downloaded bytes as files in one folder, each named by the hex SHA-256 of the address's
 * fully encoded form. store writes through QSaveFile, and find answers only non-empty files whose
 * modification time is within the maximum age. prune removes abandoned temporary files, then stale
 * entries, then the oldest remaining ones until the total fits. Only names of exactly 64 lowercase
 * hex digits count as entries for size and pruning.
 */
#include "core/network/image_disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace {

bool isEntryName(const QString &name)
{
    // Lowercase only, as toHex produces; uppercase or longer names are never treated as entries.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(name).hasMatch();
}

// What an atomic write leaves behind when the app stops in the middle of it.
bool isUnfinishedWrite(const QString &name)
{
    // A key, a dot and a non-empty suffix; prune removes such files only once they are an hour
    // old, so a write still in progress is left alone.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}\\..+$"));
    return pattern.match(name).hasMatch();
}

std::vector<QFileInfo> entriesIn(const QString &folder)
{
    std::vector<QFileInfo> entries;
    // Hidden files are listed too; symlinks are skipped, so a link is never counted or removed as
    // an entry.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &file : files) {
        if (isEntryName(file.fileName()))
            entries.push_back(file);
    }
    return entries;
}

} // namespace

ImageDiskCache::ImageDiskCache(QString folder, qint64 maxBytes, std::chrono::seconds maxAge)
    : m_folder(std::move(folder)), m_maxBytes(maxBytes), m_maxAge(maxAge)
{
    QDir().mkpath(m_folder);
}

QString ImageDiskCache::keyFor(const QUrl &address)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(address.toEncoded(QUrl::FullyEncoded), QCryptographicHash::Sha256).toHex());
}

QString ImageDiskCache::pathFor(const QUrl &address) const
{
    return m_folder + QLatin1Char('/') + keyFor(address);
}

std::optional<QString> ImageDiskCache::find(const QUrl &address) const
{
    const QString path = pathFor(address);
    const QFileInfo info(path);
    // A zero-byte file counts as absent, so an empty entry is never handed out.
    if (!info.isFile() || info.size() == 0)
        return std::nullopt;
    const QDateTime storedAt = info.lastModified();
    // Example: with the 30-day default, a file last modified 31 days ago is reported missing,
    // though it stays on disk until prune or a store overwrites it.
    if (storedAt.addSecs(m_maxAge.count()) < QDateTime::currentDateTime())
        return std::nullopt;
    return path;
}

std::optional<QString> ImageDiskCache::store(const QUrl &address, const QByteArray &bytes)
{
    if (!QDir().mkpath(m_folder))
        return std::nullopt;
    const QString path = pathFor(address);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    return path;
}

void ImageDiskCache::remove(const QUrl &address)
{
    QFile::remove(pathFor(address));
}

void ImageDiskCache::prune()
{
    const QDateTime abandonedBefore = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo &file : QDir(m_folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
        if (isUnfinishedWrite(file.fileName()) && file.lastModified() < abandonedBefore)
            QFile::remove(file.filePath());
    }
    std::vector<QFileInfo> entries = entriesIn(m_folder);
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-m_maxAge.count());
    qint64 total = 0;
    std::vector<QFileInfo> kept;
    for (const QFileInfo &entry : entries) {
        if (entry.lastModified() < staleBefore)
            QFile::remove(entry.filePath());
        else {
            total += entry.size();
            kept.push_back(entry);
        }
    }
    // Example: fresh entries of 80, 70 and 60 MB total 210 MB against the 200 MB default, so the
    // oldest is removed and the total then fits.
    if (total <= m_maxBytes)
        return;
    std::sort(kept.begin(), kept.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo &entry : kept) {
        if (total <= m_maxBytes)
            break;
        // A failed removal leaves the total unchanged, so the loop goes on to the next oldest
        // entry.
        if (QFile::remove(entry.filePath()))
            total -= entry.size();
    }
}

qint64 ImageDiskCache::size() const
{
    qint64 total = 0;
    for (const QFileInfo &entry : entriesIn(m_folder))
        total += entry.size();
    return total;
}
