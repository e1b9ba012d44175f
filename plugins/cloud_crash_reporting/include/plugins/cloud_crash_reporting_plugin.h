#pragma once

namespace engine { class PluginRegistrar; }

// Crash-reporting client of the cloud back-end. Not included in this build: registration sets up nothing.
void CloudCrashReportingPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
