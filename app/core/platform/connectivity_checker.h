#pragma once

#include <QList>

#include <QCoroTask>

#include "engine/method_channel.h"

enum class LinkKind { wifi, ethernet, mobile, vpn, bluetooth, other, none };

// The kinds of network link that are up. Channel "quillfen/connectivity": "check" -> list of
// "wifi", "ethernet", "mobile", "vpn", "bluetooth", "other" or ["none"].
class ConnectivityChecker {
public:
    explicit ConnectivityChecker(engine::ChannelMessenger *messenger);
    virtual ~ConnectivityChecker() = default;

    // A failing check reports [none].
    virtual QCoro::Task<QList<LinkKind>> linkKinds();

private:
    engine::MethodChannel m_channel;
};
