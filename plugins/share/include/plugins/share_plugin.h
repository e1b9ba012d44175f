#pragma once

namespace engine { class PluginRegistrar; }

// Sharing. Registered for completeness; not used by the app.
void SharePluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
