/*
 * Asks the host which network links are up and maps each reported name to a LinkKind. Callers
 * always get a non-empty list.
 */
#include "core/platform/connectivity_checker.h"

#include <QStringList>

#include "core/platform/channels.h"

ConnectivityChecker::ConnectivityChecker(engine::ChannelMessenger *messenger)
    : m_channel(channels::kConnectivity, messenger)
{
}

namespace {
// Matching is exact and case-sensitive. Any unrecognised name, as well as "other", becomes
// LinkKind::other.
LinkKind kindOf(const QString &name)
{
    if (name == QLatin1String("wifi"))
        return LinkKind::wifi;
    if (name == QLatin1String("ethernet"))
        return LinkKind::ethernet;
    if (name == QLatin1String("mobile"))
        return LinkKind::mobile;
    if (name == QLatin1String("vpn"))
        return LinkKind::vpn;
    if (name == QLatin1String("bluetooth"))
        return LinkKind::bluetooth;
    if (name == QLatin1String("none"))
        return LinkKind::none;
    return LinkKind::other;
}
} // namespace

QCoro::Task<QList<LinkKind>> ConnectivityChecker::linkKinds()
{
    const engine::MethodChannel channel = m_channel;
    const engine::MethodResult result = co_await channel.invokeMethod(QStringLiteral("check"));
    QList<LinkKind> kinds;
    // A channel error is treated like an empty answer rather than thrown, so a failing check reads
    // as offline.
    const QVariant value = result.isError() ? QVariant() : result.value();
    // Accepts a string list or a variant list. Any other reply shape yields no kinds.
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList) {
        const QStringList names = value.toStringList();
        for (const QString &name : names)
            kinds.append(kindOf(name));
    }
    // An empty result from an error, a bad reply or an empty list becomes [none]. For example,
    // ["wifi", "x"] gives [wifi, other].
    if (kinds.isEmpty())
        kinds.append(LinkKind::none);
    co_return kinds;
}
