/*
 * Keeps one picture's load state in step with its address. Setting an address releases any pending
 * request and starts a new one through a loader taken from the dependency container; the loader's
 * callback sets status and file together. The ticket identifies the pending request so that stop()
 * can release it when the address changes or the object is destroyed. reportUndecodable lets the
 * view drop a cached file that failed to decode.
 */
#include "core/widgets/network_image_source.h"

#include "core/di/injection.h"
#include "core/network/image_address.h"

#include <cstdio>

namespace {

std::shared_ptr<NetworkImageLoader> sharedLoader()
{
    if (getIt.isRegistered<NetworkImageLoader>())
        return getIt.get<NetworkImageLoader>();
    // Warns once per process, so many pictures without a loader print a single line.
    static bool warned = false;
    if (!warned) {
        warned = true;
        std::fprintf(stderr, "No picture loader is registered: network pictures show their placeholder.\n");
        std::fflush(stderr);
    }
    return nullptr;
}

} // namespace

NetworkImageSource::NetworkImageSource(QObject *parent) : QObject(parent) {}

NetworkImageSource::~NetworkImageSource()
{
    stop();
}

void NetworkImageSource::setAddress(const QString &address)
{
    if (address == m_address)
        return;
    m_address = address;
    emit addressChanged();
    start();
}

void NetworkImageSource::start()
{
    stop();
    if (!image_address::loadable(m_address)) {
        // Addresses that are not loadable end in None with an empty file, without asking the
        // loader.
        setResult(None, {});
        return;
    }
    // Looked up until one is found, then kept for later addresses.
    if (!m_loader)
        m_loader = sharedLoader();
    if (!m_loader) {
        setResult(Failed, {});
        return;
    }
    setResult(Loading, {});
    // The answer may come before acquire returns (a cached picture): the ticket is then 0.
    const NetworkImageLoader::Ticket ticket = m_loader->acquire(m_address, [this](std::optional<QUrl> file) {
        m_ticket = 0;
        setResult(file ? Ready : Failed, file.value_or(QUrl()));
    });
    // Only a request that is still pending keeps its ticket for stop() to release.
    if (m_status == Loading)
        m_ticket = ticket;
}

void NetworkImageSource::stop()
{
    if (m_loader && m_ticket)
        m_loader->release(m_ticket);
    m_ticket = 0;
}

void NetworkImageSource::reportUndecodable()
{
    // Only a Ready picture can be reported; the loader discards its copy for this address before
    // the status turns Failed.
    if (m_status != Ready)
        return;
    if (m_loader)
        m_loader->discard(m_address);
    setResult(Failed, {});
}

void NetworkImageSource::setResult(Status status, const QUrl &file)
{
    // Status and file change together under one signal; an unchanged pair emits nothing.
    if (status == m_status && file == m_file)
        return;
    m_status = status;
    m_file = file;
    emit statusChanged();
}
