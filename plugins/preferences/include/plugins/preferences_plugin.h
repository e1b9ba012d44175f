#pragma once

#include <QString>
#include <QVariant>

namespace engine { class PluginRegistrar; }

// Preferences: channel "quillfen/preferences", kept in the user's settings file (INI format,
// organisation and application "Quillfen").
//   "getAll"                                       -> map of every key to its typed value
//   "setBool" / "setString" / "setInt" / "setDouble" / "setStringList" {key, value} -> true
//   "remove" {key}                                 -> true
//   "clear"                                        -> true
// Every change is written to the file before the answer; a file that cannot be read answers
// "preferences-read-failed", one that cannot be written "preferences-write-failed".
void PreferencesPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);

// The same, over the given settings file instead of the user's (tests use a file of their own).
void PreferencesPluginRegisterWithFile(engine::PluginRegistrar *registrar, const QString &filePath);

namespace preferences_format {
// Each value is stored as text that keeps its type: "bool:true", "int:42", "double:0.5",
// "string:any text", "stringList:[\"a\",\"b\"]". Text in no such form reads back as a string.
QString encode(const QVariant &value);
QVariant decode(const QString &stored);
} // namespace preferences_format
