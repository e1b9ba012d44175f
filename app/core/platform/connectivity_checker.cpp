#include "core/platform/connectivity_checker.h"

#include <QStringList>

#include "core/platform/channels.h"

ConnectivityChecker::ConnectivityChecker(engine::BinaryMessenger *messenger)
    : m_channel(channels::kConnectivity, messenger)
{
}

namespace {
ConnectivityResult kindOf(const QString &name)
{
    if (name == QLatin1String("wifi"))
        return ConnectivityResult::wifi;
    if (name == QLatin1String("ethernet"))
        return ConnectivityResult::ethernet;
    if (name == QLatin1String("mobile"))
        return ConnectivityResult::mobile;
    if (name == QLatin1String("vpn"))
        return ConnectivityResult::vpn;
    if (name == QLatin1String("bluetooth"))
        return ConnectivityResult::bluetooth;
    if (name == QLatin1String("none"))
        return ConnectivityResult::none;
    return ConnectivityResult::other;
}
} // namespace

QCoro::Task<QList<ConnectivityResult>> ConnectivityChecker::checkConnectivity()
{
    const engine::MethodChannel channel = m_channel;
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("check"));
    QList<ConnectivityResult> kinds;
    const QVariant value = result.isError() ? QVariant() : result.value();
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList) {
        const QStringList names = value.toStringList();
        for (const QString &name : names)
            kinds.append(kindOf(name));
    }
    if (kinds.isEmpty())
        kinds.append(ConnectivityResult::none);
    co_return kinds;
}
