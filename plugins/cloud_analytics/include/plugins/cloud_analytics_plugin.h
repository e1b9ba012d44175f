#pragma once

namespace engine { class PluginRegistrar; }

// Analytics client of the cloud back-end. Not included in this build: registration sets up nothing.
void CloudAnalyticsPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
