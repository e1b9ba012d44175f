#pragma once

namespace engine { class PluginRegistry; }

// Registers the native half of every plug-in with the engine, in a fixed order.
void RegisterGeneratedPlugins(engine::PluginRegistry *registry);
