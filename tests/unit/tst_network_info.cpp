// NetworkInfo over the connectivity channel: a mobile, Wi-Fi or Ethernet link counts, nothing else.
#include "core/network/network_info.h"
#include "core/platform/channels.h"
#include "core/platform/connectivity_checker.h"
#include "engine/method_channel.h"

#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// A checker whose check itself fails (the channel's own errors already answer [none]).
class ThrowingChecker : public ConnectivityChecker {
public:
    // A null messenger is enough because linkKinds below never reaches a channel.
    ThrowingChecker() : ConnectivityChecker(nullptr) {}
    QCoro::Task<QList<LinkKind>> linkKinds() override
    {
        throw std::runtime_error("no answer");
        // The co_return, though never reached, makes linkKinds a coroutine, so the throw happens
        // inside the task. isConnected meets it when it awaits, and the test expects false rather
        // than an escaped exception.
        co_return {};
    }
};

} // namespace

class TestNetworkInfo : public QObject {
    Q_OBJECT

private slots:
    void isConnected_data();
    void isConnected();
    void aFailingCheckIsNotConnected();
};

void TestNetworkInfo::isConnected_data()
{
    QTest::addColumn<QVariant>("links"); // what the platform side answers
    QTest::addColumn<bool>("connected");

    // Any one mobile, Wi-Fi or Ethernet entry makes the answer true whatever else is listed. A VPN
    // link alone, Bluetooth, "other", "none", unknown names and an empty list all give false.
    QTest::newRow("Wi-Fi and VPN") << QVariant(QStringList{"wifi", "vpn"}) << true;
    QTest::newRow("VPN alone") << QVariant(QStringList{"vpn"}) << false;
    QTest::newRow("empty list") << QVariant(QStringList{}) << false;
    QTest::newRow("none") << QVariant(QStringList{"none"}) << false;
    QTest::newRow("mobile") << QVariant(QStringList{"mobile"}) << true;
    QTest::newRow("Ethernet") << QVariant(QStringList{"ethernet"}) << true;
    QTest::newRow("Wi-Fi") << QVariant(QStringList{"wifi"}) << true;
    QTest::newRow("Bluetooth and other") << QVariant(QStringList{"bluetooth", "other"}) << false;
    QTest::newRow("unknown kind") << QVariant(QStringList{"satellite"}) << false;
    // An invalid QVariant makes the handler below reply with a failure instead of a list.
    QTest::newRow("channel error") << QVariant() << false;
}

void TestNetworkInfo::isConnected()
{
    QFETCH(QVariant, links);
    QFETCH(bool, connected);

    engine::ChannelMessenger messenger;
    // The handler answers only the "check" method with the row's list; any other method, or an
    // invalid list, gets the failure reply. The row expects that reply to read as not connected.
    messenger.setMethodHandler(channels::kConnectivity, [links](QString method, QVariant) -> QCoro::Task<engine::MethodResult> {
        if (method != QLatin1String("check") || !links.isValid())
            co_return engine::MethodResult::failure(QStringLiteral("unavailable"), QStringLiteral("no link list"));
        co_return engine::MethodResult::success(links);
    });
    // The real ConnectivityChecker runs over the test messenger, so the whole path from the
    // channel reply to the link kinds is covered.
    NetworkInfo info(std::make_shared<ConnectivityChecker>(&messenger));
    QCOMPARE(QCoro::waitFor(info.isConnected()), connected);
}

void TestNetworkInfo::aFailingCheckIsNotConnected()
{
    NetworkInfo info(std::make_shared<ThrowingChecker>());
    QCOMPARE(QCoro::waitFor(info.isConnected()), false);
}

QTEST_GUILESS_MAIN(TestNetworkInfo)
#include "tst_network_info.moc"
