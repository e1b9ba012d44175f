#include "plugins/cloud_analytics_plugin.h"

#include "engine/plugin_registry.h"

// The app never calls this plug-in: registering it sets up no channel.
void CloudAnalyticsPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    (void)registrar;
}
