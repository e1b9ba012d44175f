#pragma once

namespace engine { class PluginRegistrar; }

// URL opening through the desktop handler: channel "quillfen/url_opener".
//   "canOpen" {url}       -> true for a valid absolute http, https, mailto, tel or file URL
//   "open"    {url, mode} -> whether the desktop took the link ("platformDefault" and
//                            "externalApplication" both hand it to the desktop's handler);
//                            false, without asking the desktop, for a link that canOpen refuses
// Which links the app offers to open is the app's choice; this only opens.
void UrlOpenerPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
