#pragma once

namespace engine { class PluginRegistrar; }

// Device information. Registered for completeness; not used by the app.
void DeviceInfoPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
