// Which of the machine's interfaces count as a link that is up, and of what kind.

#include <QTest>

#include "plugins/connectivity_link_kinds.h"

using connectivity::InterfaceSnapshot;

namespace {

// Checks connectivity::linkKinds, which turns snapshots of network interfaces into the kinds of
// link that are up. An interface counts only when it is up, running and has at least one address,
// and loopback is dropped by its flag, whatever its type. A wireless snapshot of Ethernet type
// counts as wifi; Ppp and Phonet give mobile, Virtual gives vpn and Unknown gives other. Each kind
// appears once, in a fixed order, and "none" stands for an empty result.
constexpr QNetworkInterface::InterfaceFlags kLive{QNetworkInterface::IsUp | QNetworkInterface::IsRunning
                                                  | QNetworkInterface::CanBroadcast};

// Defaults give a live, wired interface with one address, so each row changes only what it tests.
InterfaceSnapshot nic(QNetworkInterface::InterfaceType type, QNetworkInterface::InterfaceFlags flags = kLive,
                      int addresses = 1, bool wireless = false)
{
    InterfaceSnapshot s;
    s.type = type;
    s.flags = flags;
    s.addressCount = addresses;
    s.wireless = wireless;
    return s;
}

} // namespace

// Lets a list of snapshots serve as a QTest data column.
Q_DECLARE_METATYPE(QList<InterfaceSnapshot>)

class TestConnectivityLinkKinds : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
};

void TestConnectivityLinkKinds::kinds_data()
{
    using NI = QNetworkInterface;
    QTest::addColumn<QList<InterfaceSnapshot>>("interfaces");
    QTest::addColumn<QStringList>("expected");

    const auto loopback = nic(NI::Loopback, NI::IsUp | NI::IsRunning | NI::IsLoopBack);

    QTest::newRow("no interfaces") << QList<InterfaceSnapshot>{} << QStringList{"none"};
    QTest::newRow("loopback only") << QList{loopback} << QStringList{"none"};
    QTest::newRow("loopback flag on another type") << QList{nic(NI::Virtual, NI::IsUp | NI::IsRunning | NI::IsLoopBack)}
                                                   << QStringList{"none"};
    QTest::newRow("cable plugged") << QList{loopback, nic(NI::Ethernet)} << QStringList{"ethernet"};
    // No flags at all: the interface is down, so it is left out.
    QTest::newRow("interface down") << QList{nic(NI::Ethernet, NI::InterfaceFlags{})} << QStringList{"none"};
    QTest::newRow("up but not running (no carrier)") << QList{nic(NI::Ethernet, NI::IsUp)} << QStringList{"none"};
    // Live flags but zero addresses still count as no link.
    QTest::newRow("running without an address") << QList{nic(NI::Ethernet, kLive, 0)} << QStringList{"none"};
    // The wireless mark wins over the Ethernet type.
    QTest::newRow("Wi-Fi seen as Ethernet") << QList{nic(NI::Ethernet, kLive, 1, true)} << QStringList{"wifi"};
    QTest::newRow("802.11") << QList{nic(NI::Ieee80211)} << QStringList{"wifi"};
    QTest::newRow("modem") << QList{nic(NI::Ppp)} << QStringList{"mobile"};
    QTest::newRow("phonet") << QList{nic(NI::Phonet)} << QStringList{"mobile"};
    QTest::newRow("tunnel") << QList{nic(NI::Virtual)} << QStringList{"vpn"};
    QTest::newRow("unknown") << QList{nic(NI::Unknown)} << QStringList{"other"};
    // Trace: Virtual gives vpn, the wireless Ethernet gives wifi, two Ethernet give one ethernet,
    // loopback is dropped; output follows the fixed order, not input order.
    QTest::newRow("each kind once, in a fixed order")
        << QList{nic(NI::Virtual), nic(NI::Ethernet, kLive, 2, true), nic(NI::Ethernet), nic(NI::Ethernet), loopback}
        << QStringList{"ethernet", "wifi", "vpn"};
    // The Ethernet that is only up and the flagless Ppp drop out, leaving wifi.
    QTest::newRow("down ones left out of a mix")
        << QList{nic(NI::Ethernet, NI::IsUp), nic(NI::Ieee80211), nic(NI::Ppp, NI::InterfaceFlags{})}
        << QStringList{"wifi"};
}

void TestConnectivityLinkKinds::kinds()
{
    QFETCH(QList<InterfaceSnapshot>, interfaces);
    QFETCH(QStringList, expected);
    QCOMPARE(connectivity::linkKinds(interfaces), expected);
}

QTEST_APPLESS_MAIN(TestConnectivityLinkKinds)
#include "tst_connectivity_link_kinds.moc"
