/*
 * Installs a preferences channel handler that answers from `values`. "getAll" returns the whole
 * map unless failLoad is set. Every other method counts as a write and is refused when failWrites
 * is set; otherwise it removes one key, clears the map, or sets a key.
 */
#include "support/memory_preferences.h"

#include "core/platform/channels.h"

void MemoryPreferences::install(engine::ChannelMessenger &messenger)
{
    messenger.setMethodHandler(channels::kPreferences,
                               [this](QString method, QVariant arguments) -> QCoro::Task<engine::MethodResult> {
        const QVariantMap args = arguments.toMap();
        if (method == QLatin1String("getAll")) {
            if (failLoad)
                co_return engine::MethodResult::failure(QStringLiteral("preferences-read-failed"), QStringLiteral("unreadable"));
            co_return engine::MethodResult::success(values);
        }
        if (failWrites)
            co_return engine::MethodResult::failure(QStringLiteral("preferences-write-failed"), QStringLiteral("read-only"));
        // Any method other than "remove" or "clear" inserts the key and value, so an unknown
        // method behaves as a set.
        if (method == QLatin1String("remove"))
            values.remove(args.value(QStringLiteral("key")).toString());
        else if (method == QLatin1String("clear"))
            values.clear();
        else
            values.insert(args.value(QStringLiteral("key")).toString(), args.value(QStringLiteral("value")));
        co_return engine::MethodResult::success(true);
    });
}
