#pragma once

namespace engine { class PluginRegistrar; }

// File selection. Registered for completeness; not used by the app.
void FileSelectorPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
