#include "plugins/cloud_messaging_plugin.h"

#include "engine/plugin_registry.h"

// The app never calls this plug-in: registering it sets up no channel.
void CloudMessagingPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    (void)registrar;
}
