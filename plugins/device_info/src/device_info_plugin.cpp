#include "plugins/device_info_plugin.h"

#include "engine/plugin_registry.h"

// The app never calls this plug-in: registering it sets up no channel.
void DeviceInfoPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    (void)registrar;
}
