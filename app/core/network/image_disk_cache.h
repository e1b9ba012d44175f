#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// Downloaded pictures on disk, one file per address, in one folder that nothing else writes to.
// A file is named by the SHA-256 of the address (64 hexadecimal digits), so no part of a server's
// address ever becomes part of a path. An entry is used for `maxAge` after it was stored; the
// folder is kept under `maxBytes` by removing the oldest entries first. Files in the folder that
// are not named like an entry are left alone.
//
// All calls are quick, synchronous file operations on the calling thread.
class ImageDiskCache {
public:
    static constexpr qint64 kDefaultMaxBytes = 200LL * 1024 * 1024;
    static constexpr std::chrono::hours kDefaultMaxAge{24 * 30};

    explicit ImageDiskCache(QString folder, qint64 maxBytes = kDefaultMaxBytes,
                            std::chrono::seconds maxAge = kDefaultMaxAge);

    const QString &folder() const { return m_folder; }

    // The entry's file name for an address.
    static QString keyFor(const QUrl &address);

    // The path of a stored, still fresh entry.
    std::optional<QString> find(const QUrl &address) const;
    // Stores the bytes (atomically: a reader never sees half a file); returns the path, or
    // nothing when the file cannot be written.
    std::optional<QString> store(const QUrl &address, const QByteArray &bytes);
    void remove(const QUrl &address);

    // Removes stale entries, then the oldest ones until the entries fit in maxBytes.
    void prune();
    // The bytes the entries take.
    qint64 size() const;

private:
    QString pathFor(const QUrl &address) const;

    QString m_folder;
    qint64 m_maxBytes;
    std::chrono::seconds m_maxAge;
};
