#pragma once

namespace engine { class PluginRegistrar; }

// Push-messaging client of the cloud back-end. Not included in this build: registration sets up nothing.
void CloudMessagingPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
