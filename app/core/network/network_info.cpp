/*
 * Reports whether a mobile, Wi-Fi or Ethernet link is up, from the checker's link kinds; any
 * exception gives false.
 */
#include "core/network/network_info.h"

#include "core/platform/connectivity_checker.h"

NetworkInfo::NetworkInfo(std::shared_ptr<ConnectivityChecker> connectivity) : m_connectivity(std::move(connectivity)) {}

QCoro::Task<bool> NetworkInfo::isConnected()
{
    // A local copy keeps the checker alive across the suspension even if this object goes.
    std::shared_ptr<ConnectivityChecker> connectivity = m_connectivity;
    QList<LinkKind> links;
    try {
        links = co_await connectivity->linkKinds();
    } catch (...) {
        co_return false;
    }
    co_return links.contains(LinkKind::mobile) || links.contains(LinkKind::wifi)
        || links.contains(LinkKind::ethernet);
}
