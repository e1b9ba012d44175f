#pragma once

namespace engine { class PluginRegistrar; }

// Core client of the cloud back-end. Not included in this build: registration sets up nothing.
void CloudCorePluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
