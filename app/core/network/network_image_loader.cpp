/*
 * Turns an address into a cached picture file. acquire checks the address and the disk cache, then
 * joins the entry already fetching that URL or creates one and starts fetch. fetch resolves the
 * cache folder once through ensureCache, looks in the cache again, and calls download, which sends
 * each redirect hop after a turn in the per-host queue. Entries are keyed by URL and carry an id,
 * and after every wait the shared alive flag and isCurrent are checked, so a fetch whose entry was
 * released, finished or replaced stops without calling back. finish hands the single result to
 * every waiter.
 */
#include "core/network/network_image_loader.h"

#include "core/network/image_address.h"
#include "core/network/reply_ptr.h"
#include "core/runtime/guarded_zone.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoroNetworkReply>

#include <cstdio>

namespace {

// Counted once per downloaded body, whether or not its store succeeded; pruning also happens once
// when the cache is made.
constexpr int kStoresBetweenPrunes = 100;

// Whether the bytes are a picture that Qt's image reader knows (only the header is looked at).
bool looksLikePicture(const QByteArray &bytes)
{
    // QBuffer needs a modifiable array, so the const input is wrapped through a copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Bytes whose format is recognised but whose size is unknown or empty are rejected.
    return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

} // namespace

NetworkImageLoader::NetworkImageLoader(FolderProvider cacheFolder, QObject *parent)
    : QObject(parent)
    , m_folderProvider(std::move(cacheFolder))
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    // Qt follows no redirect itself; download handles each hop so that mayRedirect can judge it.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Downloads still running when the app quits end while the event loop is still there.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &NetworkImageLoader::stopAll);
}

NetworkImageLoader::~NetworkImageLoader()
{
    stopAll();
}

void NetworkImageLoader::stopAll()
{
    *m_alive = false;
    // Ends every running download while its reply is still there; the fetches see that the
    // loader has stopped and end without a word.
    const QList<Entry> entries = m_entries.values();
    // With both maps emptied, isCurrent fails for every fetch, so the aborts below resume fetches
    // that return without running any callback.
    m_entries.clear();
    m_tickets.clear();
    for (const Entry &entry : entries) {
        if (entry.reply)
            entry.reply->abort();
    }
    m_queue.cancelAll();
}

NetworkImageLoader::Ticket NetworkImageLoader::acquire(const QString &address, Callback done)
{
    const std::optional<QUrl> url = image_address::loadable(address);
    if (!url) {
        done(std::nullopt);
        // Ticket numbers start at 1, so release(0) finds nothing.
        return 0;
    }
    if (m_cache) {
        // The cache exists only after a first fetch has resolved the folder; until then even
        // cached pictures go through fetch.
        if (const std::optional<QString> path = m_cache->find(*url)) {
            done(QUrl::fromLocalFile(*path));
            return 0;
        }
    }
    const Ticket ticket = m_nextTicket++;
    // Each ticket records its URL, so release can reach the entry directly.
    m_tickets.insert(ticket, *url);
    auto it = m_entries.find(*url);
    if (it != m_entries.end()) {
        // The URL is already being fetched: this caller waits on that download, and no request is
        // added.
        it->waiters.insert(ticket, std::move(done));
        return ticket;
    }
    Entry entry;
    // A fresh id lets a fetch tell its own entry from a later one made for the same URL after the
    // first was released.
    entry.id = m_nextEntryId++;
    entry.waiters.insert(ticket, std::move(done));
    const quint64 id = entry.id;
    m_entries.insert(*url, std::move(entry));
    // The entry is inserted before the fetch starts, so the fetch's first isCurrent check finds
    // it.
    guarded_zone::spawn(fetch(*url, id));
    return ticket;
}

void NetworkImageLoader::release(Ticket ticket)
{
    const auto found = m_tickets.find(ticket);
    if (found == m_tickets.end())
        return;
    // Copied out because the iterator is invalid after the erase.
    const QUrl url = *found;
    m_tickets.erase(found);
    auto it = m_entries.find(url);
    if (it == m_entries.end())
        return;
    // Other waiters keep the entry and its download going.
    it->waiters.remove(ticket);
    if (!it->waiters.isEmpty())
        return;
    // Nobody wants the picture any more: forget the entry, then stop its download, or take its
    // request out of the line unsent (the fetch finds the entry gone and ends quietly).
    const QPointer<QNetworkReply> reply = it->reply;
    // Read before the erase, which invalidates the iterator.
    const quint64 entryId = it->id;
    m_entries.erase(it);
    if (reply)
        reply->abort();
    m_queue.cancel(entryId);
}

void NetworkImageLoader::discard(const QString &address)
{
    const std::optional<QUrl> url = image_address::loadable(address);
    if (url && m_cache)
        m_cache->remove(*url);
}

void NetworkImageLoader::setTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total)
{
    m_stallTimeout = stall;
    m_totalTimeout = total;
}

void NetworkImageLoader::setMaxBytes(qint64 bytes)
{
    m_maxBytes = bytes;
}

int NetworkImageLoader::activeDownloads() const
{
    int count = 0;
    for (const Entry &entry : m_entries) {
        if (entry.reply)
            ++count;
    }
    return count;
}

QString NetworkImageLoader::cacheFolder() const
{
    return m_cache ? m_cache->folder() : QString();
}

// An entry counts only while it has the same id and still has at least one waiter.
bool NetworkImageLoader::isCurrent(const QUrl &address, quint64 entryId) const
{
    const auto it = m_entries.constFind(address);
    return it != m_entries.constEnd() && it->id == entryId && !it->waiters.isEmpty();
}

QCoro::Task<ImageDiskCache *> NetworkImageLoader::ensureCache(std::shared_ptr<bool> alive)
{
    if (m_cache)
        co_return m_cache.get();
    QString folder;
    QString problem;
    try {
        folder = co_await m_folderProvider();
    } catch (const std::exception &error) {
        problem = QString::fromUtf8(error.what());
    } catch (...) {
        problem = QStringLiteral("unknown error");
    }
    // The folder provider may take a while; the loader may have stopped meanwhile.
    if (!*alive)
        co_return nullptr;
    // Fetches started before the folder was known all wait in the provider; those resuming later
    // reuse the first one's cache.
    if (m_cache) // another fetch got there first
        co_return m_cache.get();
    QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kFolderName));
    if (path.isEmpty() || !QDir().mkpath(path)) {
        // Held as a member so the temporary folder lasts as long as the loader, since
        // QTemporaryDir removes it on destruction by default.
        m_fallbackFolder = std::make_unique<QTemporaryDir>();
        path = m_fallbackFolder->isValid() ? m_fallbackFolder->path() : QString();
        std::fprintf(stderr, "Pictures are kept for this run only: the cache folder is not available%s.\n",
                     problem.isEmpty() ? "" : qPrintable(QStringLiteral(" (%1)").arg(problem)));
        std::fflush(stderr);
        if (path.isEmpty())
            co_return nullptr;
    }
    m_cache = std::make_unique<ImageDiskCache>(path);
    m_cache->prune();
    co_return m_cache.get();
}

QCoro::Task<> NetworkImageLoader::fetch(QUrl address, quint64 entryId)
{
    const std::shared_ptr<bool> alive = m_alive;
    ImageDiskCache *cache = co_await ensureCache(alive);
    if (!*alive || !isCurrent(address, entryId))
        co_return;
    if (!cache) {
        finish(address, entryId, std::nullopt);
        co_return;
    }
    // Looked up again because acquire could not check before the cache existed, and the picture
    // may already be on disk.
    if (const std::optional<QString> path = cache->find(address)) {
        finish(address, entryId, QUrl::fromLocalFile(*path));
        co_return;
    }

    const std::optional<QByteArray> bytes = co_await download(address, entryId, alive);
    if (!*alive || !isCurrent(address, entryId))
        co_return;
    std::optional<QUrl> file;
    if (bytes) {
        if (const std::optional<QString> path = cache->store(address, *bytes))
            file = QUrl::fromLocalFile(*path);
        if (++m_storesSincePrune >= kStoresBetweenPrunes) {
            m_storesSincePrune = 0;
            cache->prune();
        }
    }
    // file stays empty when the download or the store failed, and every waiter is told so.
    finish(address, entryId, file);
}

QCoro::Task<std::optional<QByteArray>> NetworkImageLoader::download(QUrl address, quint64 entryId,
                                                                    std::shared_ptr<bool> alive)
{
    qint64 spentMs = 0; // on the network, over every hop so far
    QUrl current = address;
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        // Nothing is sent, and no limit runs, before one of the host's connections is this
        // request's. The turn ends when this hop does, after its reply (declared below) is gone.
        HostRequestQueue::Turn turn(m_queue, current, entryId);
        const bool mine = co_await turn.wait();
        if (!*alive || !isCurrent(address, entryId) || !mine)
            co_return std::nullopt;
        // Example: with a 30000 ms total, a first hop that took 12000 ms leaves the next hop 18000
        // ms; once 30000 ms are spent no further hop is sent.
        const qint64 remaining = m_totalTimeout.count() - spentMs;
        if (remaining <= 0)
            co_return std::nullopt;

        QNetworkRequest request(current);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setTransferTimeout(int(m_stallTimeout.count()));
        request.setRawHeader("Accept", "image/*");

        ReplyPtr reply(m_manager->get(request));
        ++m_requestsSent;
        // Recorded only while the entry is still this fetch's, so release and stopAll can abort it
        // and activeDownloads counts it.
        if (auto it = m_entries.find(address); it != m_entries.end() && it->id == entryId)
            it->reply = reply.get();
        QNetworkReply *raw = reply.get();
        // The timer is parented to the reply, so it goes when the reply does.
        QTimer::singleShot(std::chrono::milliseconds(remaining), raw, [raw] { raw->abort(); });
        const qint64 maxBytes = m_maxBytes;
        // total is -1 when the length is unknown, and then only the bytes received so far are
        // compared.
        connect(raw, &QNetworkReply::downloadProgress, raw, [raw, maxBytes](qint64 received, qint64 total) {
            if (received > maxBytes || total > maxBytes)
                raw->abort();
        });

        QElapsedTimer onTheNetwork;
        onTheNetwork.start();
        co_await raw;
        // Only time from sending to the end of the reply is added; waiting in line is not.
        spentMs += onTheNetwork.elapsed();
        if (!*alive || !isCurrent(address, entryId))
            co_return std::nullopt;
        // An abort by a limit, by release or by stopAll ends here as an error.
        if (raw->error() != QNetworkReply::NoError)
            co_return std::nullopt;

        const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) {
            const QUrl location = raw->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            // A relative Location is resolved against the hop that returned it.
            const QUrl next = current.resolved(location);
            // Judged hop by hop: an http address sent to https may never be sent back to http.
            if (location.isEmpty() || !image_address::mayRedirect(current, next))
                co_return std::nullopt;
            current = next;
            // The reply is declared after the turn, so it is destroyed first and its connection is
            // freed before the turn ends; hop 0 is the original request, so at most kMaxRedirects
            // redirects are followed.
            continue;
        }
        if (status < 200 || status > 299)
            co_return std::nullopt;
        const QByteArray bytes = raw->readAll();
        // Size is checked again on the whole body, since the progress handler acts only on what Qt
        // reports.
        if (bytes.isEmpty() || bytes.size() > maxBytes || !looksLikePicture(bytes))
            co_return std::nullopt;
        co_return bytes;
    }
    co_return std::nullopt;
}

void NetworkImageLoader::finish(const QUrl &address, quint64 entryId, std::optional<QUrl> file)
{
    auto it = m_entries.find(address);
    // A fetch for an entry that was already replaced does nothing.
    if (it == m_entries.end() || it->id != entryId)
        return;
    // Waiters are moved out and the entry erased before any callback runs, so a callback acquiring
    // the same URL starts a new entry.
    const QMap<Ticket, Callback> waiters = std::move(it->waiters);
    m_entries.erase(it);
    for (auto waiter = waiters.cbegin(); waiter != waiters.cend(); ++waiter)
        m_tickets.remove(waiter.key());
    // A callback may acquire or release other tickets; the entry is already gone.
    for (const Callback &done : waiters)
        done(file);
}
