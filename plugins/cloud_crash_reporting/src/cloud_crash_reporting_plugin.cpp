#include "plugins/cloud_crash_reporting_plugin.h"

#include "engine/plugin_registry.h"

// The app never calls this plug-in: registering it sets up no channel.
void CloudCrashReportingPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    (void)registrar;
}
