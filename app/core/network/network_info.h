#pragma once

#include <QCoroTask>

#include <memory>

class ConnectivityChecker;

// Whether a usable network link is up: a mobile, Wi-Fi or Ethernet link. Any other kind
// (VPN, Bluetooth, other, none) does not count. Sends nothing itself.
class NetworkInfo {
public:
    explicit NetworkInfo(std::shared_ptr<ConnectivityChecker> connectivity);

    // Never throws: a check that fails answers false.
    QCoro::Task<bool> isConnected();

private:
    std::shared_ptr<ConnectivityChecker> m_connectivity;
};
