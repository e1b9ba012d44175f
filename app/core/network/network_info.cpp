#include "core/network/network_info.h"

#include "core/platform/connectivity_checker.h"

NetworkInfo::NetworkInfo(std::shared_ptr<ConnectivityChecker> connectivity) : m_connectivity(std::move(connectivity)) {}

QCoro::Task<bool> NetworkInfo::isConnected()
{
    std::shared_ptr<ConnectivityChecker> connectivity = m_connectivity;
    QList<ConnectivityResult> links;
    try {
        links = co_await connectivity->checkConnectivity();
    } catch (...) {
        co_return false;
    }
    co_return links.contains(ConnectivityResult::mobile) || links.contains(ConnectivityResult::wifi)
        || links.contains(ConnectivityResult::ethernet);
}
