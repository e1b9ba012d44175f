/*
 * Answers the connectivity channel's "check" call with the kinds of link that are up. The handler
 * snapshots every system interface: InterfaceSnapshot::of records its type, flags and address
 * count and, on Linux, whether sysfs marks it wireless. linkKinds then keeps the usable
 * interfaces, maps each to a kind through kindOf and puts the kinds into a fixed order. linkKinds
 * reads only the snapshots, never the system.
 */
#include "plugins/connectivity_plugin.h"
#include "plugins/connectivity_link_kinds.h"

#include <QFileInfo>

#include <QCoroTask>

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

namespace connectivity {

namespace {

const QString kEthernet = QStringLiteral("ethernet");
const QString kWifi = QStringLiteral("wifi");
const QString kMobile = QStringLiteral("mobile");
const QString kVpn = QStringLiteral("vpn");
const QString kOther = QStringLiteral("other");

QString kindOf(const InterfaceSnapshot &interface)
{
    switch (interface.type) {
    case QNetworkInterface::Ethernet:
    case QNetworkInterface::Fddi:
        // Linux reports Wi-Fi adapters in managed mode as Ethernet.
        return interface.wireless ? kWifi : kEthernet;
    case QNetworkInterface::Ieee80211:
        return kWifi;
    case QNetworkInterface::Ppp:
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216:
        return kMobile;
    case QNetworkInterface::Virtual:
        return kVpn;
    default:
        return kOther;
    }
}

} // namespace

InterfaceSnapshot InterfaceSnapshot::of(const QNetworkInterface &interface)
{
    InterfaceSnapshot snapshot;
    snapshot.type = interface.type();
    snapshot.flags = interface.flags();
    snapshot.addressCount = static_cast<int>(interface.addressEntries().size());
#ifdef Q_OS_LINUX
    // On Linux a wireless interface has a wireless or phy80211 entry under its sysfs folder, and
    // either one marks the snapshot wireless; on other systems wireless stays false.
    const QString sys = QStringLiteral("/sys/class/net/") + interface.name();
    snapshot.wireless = QFileInfo::exists(sys + QStringLiteral("/wireless"))
                        || QFileInfo::exists(sys + QStringLiteral("/phy80211"));
#endif
    return snapshot;
}

QStringList linkKinds(const QList<InterfaceSnapshot> &interfaces)
{
    QStringList up;
    for (const InterfaceSnapshot &interface : interfaces) {
        // Both the loopback flag and the loopback type are checked, and an interface without any
        // address counts as down. Example: a Wi-Fi card that is up and running but has no address
        // adds nothing.
        const bool usable = interface.flags.testFlag(QNetworkInterface::IsUp)
                            && interface.flags.testFlag(QNetworkInterface::IsRunning)
                            && !interface.flags.testFlag(QNetworkInterface::IsLoopBack)
                            && interface.type != QNetworkInterface::Loopback && interface.addressCount > 0;
        if (usable)
            up.append(kindOf(interface));
    }
    QStringList kinds;
    // Walking the fixed list instead of up drops duplicates and sets the order: interfaces giving
    // wifi, ethernet, wifi answer [ethernet, wifi].
    for (const QString &kind : {kEthernet, kWifi, kMobile, kVpn, kOther}) {
        if (up.contains(kind))
            kinds.append(kind);
    }
    // With no usable interface the answer is the single entry none, never an empty list.
    if (kinds.isEmpty())
        kinds.append(QStringLiteral("none"));
    return kinds;
}

} // namespace connectivity

namespace {

QCoro::Task<engine::MethodResult> handle(QString method, QVariant arguments)
{
    if (method != QLatin1String("check")) {
        co_return engine::MethodResult::failure(QStringLiteral("not-implemented"),
                                                QStringLiteral("Unknown method %1").arg(method));
    }
    QList<connectivity::InterfaceSnapshot> snapshots;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces)
        snapshots.append(connectivity::InterfaceSnapshot::of(interface));
    co_return engine::MethodResult::success(connectivity::linkKinds(snapshots));
}

} // namespace

void ConnectivityPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    registrar->messenger()->setMethodHandler(QStringLiteral("quillfen/connectivity"), &handle);
}
