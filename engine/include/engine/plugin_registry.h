#pragma once

#include <QString>

#include "engine/engine_export.h"

namespace engine {

class ChannelMessenger;

// Handed to one plug-in so that it can set up its channels.
class ENGINE_EXPORT PluginRegistrar {
public:
    PluginRegistrar(QString pluginName, ChannelMessenger *messenger)
        : m_pluginName(std::move(pluginName)), m_messenger(messenger) {}

    const QString &pluginName() const { return m_pluginName; }
    ChannelMessenger *messenger() const { return m_messenger; }

private:
    QString m_pluginName;
    ChannelMessenger *m_messenger;
};

// Hands out one registrar per plug-in name.
class ENGINE_EXPORT PluginRegistry {
public:
    virtual ~PluginRegistry() = default;
    virtual PluginRegistrar *registrarForPlugin(const QString &pluginName) = 0;
};

} // namespace engine
