#pragma once

#include <QString>

namespace engine { class PluginRegistrar; }

// Secure key storage over the desktop keychain (Secret Service on Linux): channel "quillfen/secure_storage".
//   "read"   {key}        -> the stored text, or null when nothing is stored under the key
//   "write"  {key, value} -> null
//   "delete" {key}        -> null (deleting a missing key succeeds)
// A keychain that is absent, locked or refuses answers the platform error "keychain-error-N" (N being
// the keychain library's error number) with its description. Values are never written anywhere else:
// there is no plaintext fallback.
void SecureStoragePluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);

// The same, keeping the entries under another keychain service name than "Quillfen" (tests use a
// throwaway name so that they never touch the application's own entries).
void SecureStoragePluginRegisterWithService(engine::PluginRegistrar *registrar, const QString &serviceName);
