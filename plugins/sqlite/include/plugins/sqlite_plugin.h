#pragma once

namespace engine { class PluginRegistrar; }

// SQLite database access. The image cache of this build keeps its index on disk without it, so registration sets up nothing.
void SqlitePluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
