#pragma once

namespace engine { class PluginRegistrar; }

// Application directories: channel "quillfen/app_directories".
//   "getApplicationSupportDirectory"   -> the application's data folder
//   "getApplicationCacheDirectory"     -> its cache folder
//   "getTemporaryDirectory"            -> the system's temporary folder
//   "getApplicationDocumentsDirectory" -> the user's documents folder
// Each answers an absolute path to a folder that exists (it is created when missing), or the platform
// error "directory-unavailable" when the system names none or it cannot be created.
void AppDirectoriesPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
