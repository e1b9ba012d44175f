#include "plugins/file_selector_plugin.h"

#include "engine/plugin_registry.h"

// The app never calls this plug-in: registering it sets up no channel.
void FileSelectorPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    (void)registrar;
}
