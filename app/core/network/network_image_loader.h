#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/network/host_request_queue.h"
#include "core/network/image_disk_cache.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;

// Fetches the pictures that screens show (tour photos and the like) into a disk cache, and hands
// out the cached file for Qt's image reader to decode. One instance serves the whole app (getIt).
//
//  - Only http and https addresses are fetched (image_address::loadable); anything else ends at
//    once with no file and no request.
//  - Requests go through an access manager of its own: no bearer token, no cookies, no other
//    header of the company API. Redirects are followed within the scheme or from http up to
//    https, never down to http (at most 5); certificate errors are never ignored.
//  - At most six requests per host (scheme, host and port) are on the network at once, as many
//    as Qt opens connections to it; the others wait in the loader's own line, first come first
//    served, and are handed to Qt only when one of them ends. Pictures already in the disk cache
//    never wait.
//  - A reply is used only when it is a 2xx whose bytes Qt's image reader recognises as a
//    picture, of at most maxBytes. A stalled transfer ends after the stall time-out, any transfer
//    after the total time-out: a broken, slow or non-image reply ends with no file. The limits
//    count from the moment the request is sent (the total: time on the network, over every
//    redirect hop), never while it waits in line.
//  - Several screens asking for the same address share one download; when every one of them has
//    released its ticket, the download is cancelled (a request still waiting in line leaves it
//    and is never sent).
//  - A download that ends early (released, or past a limit: size, stall, total time) aborts its
//    reply, so its connection is closed and freed for the next picture: Qt opens at most six
//    connections per host, and six transfers that never end would block every later picture.
//  - The cache folder is "network_images" in the folder that `cacheFolder` names (the app's cache
//    folder); when it cannot be had, a temporary folder serves for this run.
//
// Everything runs on the event loop of the thread that made the loader; nothing here blocks.
class NetworkImageLoader : public QObject {
    Q_OBJECT
public:
    using FolderProvider = std::function<QCoro::Task<QString>()>;
    // The picture's file (a file: URL), or nothing when it could not be had.
    using Callback = std::function<void(std::optional<QUrl> file)>;
    using Ticket = quint64;

    static constexpr std::chrono::milliseconds kDefaultStallTimeout{15000};
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout{30000};
    static constexpr qint64 kDefaultMaxBytes = 20LL * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;
    static constexpr int kConnectionsPerHost = 6;
    static constexpr const char *kFolderName = "network_images";

    explicit NetworkImageLoader(FolderProvider cacheFolder, QObject *parent = nullptr);
    ~NetworkImageLoader() override;

    // Starts (or joins) the fetch of an address. `done` runs once, on the event loop, unless the
    // ticket is released first. An address that is not loadable, or a picture already in the cache
    // once the folder is known, is answered before acquire returns, with ticket 0.
    Ticket acquire(const QString &address, Callback done);
    // The caller no longer wants the picture; `done` will not run. Releasing 0 or a finished
    // ticket does nothing.
    void release(Ticket ticket);
    // The cached copy of this address turned out not to decode: it is removed, so the next
    // acquire fetches it again.
    void discard(const QString &address);

    void setTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total);
    void setMaxBytes(qint64 bytes);

    // For tests and measurements: requests sent so far (redirect hops included), downloads
    // running now, requests waiting in line for a connection, and the cache folder (empty until
    // the first fetch has resolved it).
    int requestsSent() const { return m_requestsSent; }
    int activeDownloads() const;
    int waitingRequests() const { return m_queue.waiting(); }
    QString cacheFolder() const;

private:
    struct Entry {
        quint64 id = 0;
        QMap<Ticket, Callback> waiters;
        QPointer<QNetworkReply> reply;
    };

    QCoro::Task<> fetch(QUrl address, quint64 entryId);
    QCoro::Task<ImageDiskCache *> ensureCache(std::shared_ptr<bool> alive);
    QCoro::Task<std::optional<QByteArray>> download(QUrl address, quint64 entryId, std::shared_ptr<bool> alive);
    bool isCurrent(const QUrl &address, quint64 entryId) const;
    void stopAll();
    void finish(const QUrl &address, quint64 entryId, std::optional<QUrl> file);

    FolderProvider m_folderProvider;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    HostRequestQueue m_queue{kConnectionsPerHost};
    std::unique_ptr<ImageDiskCache> m_cache;
    std::unique_ptr<QTemporaryDir> m_fallbackFolder;
    QHash<QUrl, Entry> m_entries;
    QHash<Ticket, QUrl> m_tickets;
    Ticket m_nextTicket = 1;
    quint64 m_nextEntryId = 1;
    int m_requestsSent = 0;
    int m_storesSincePrune = 0;
    std::chrono::milliseconds m_stallTimeout = kDefaultStallTimeout;
    std::chrono::milliseconds m_totalTimeout = kDefaultTotalTimeout;
    qint64 m_maxBytes = kDefaultMaxBytes;
    // Cleared when the loader goes; running fetches check it after every wait.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
