#include "plugins/cloud_core_plugin.h"

#include "engine/plugin_registry.h"

// The app never calls this plug-in: registering it sets up no channel.
void CloudCorePluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    (void)registrar;
}
