#pragma once

namespace engine { class PluginRegistrar; }

// Package information. Registered for completeness; not used by the app.
void PackageInfoPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
