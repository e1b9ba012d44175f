#pragma once

#include <QVariantMap>

#include "engine/method_channel.h"

// A preferences channel kept in memory, for tests that are not about persistence.
// `values` is what the store holds; `failWrites` makes every write answer a platform error.
struct MemoryPreferences {
    QVariantMap values;
    bool failWrites = false;
    bool failLoad = false;

    void install(engine::ChannelMessenger &messenger);
};
