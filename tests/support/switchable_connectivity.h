#pragma once

#include "core/platform/connectivity_checker.h"

// A network link that the test turns on (Wi-Fi) and off (no link at all).
class SwitchableConnectivity : public ConnectivityChecker {
public:
    SwitchableConnectivity() : ConnectivityChecker(nullptr) {}
    QCoro::Task<QList<LinkKind>> linkKinds() override
    {
        co_return online ? QList<LinkKind>{LinkKind::wifi} : QList<LinkKind>{LinkKind::none};
    }
    bool online = true;
};
