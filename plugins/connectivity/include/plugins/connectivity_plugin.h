#pragma once

namespace engine { class PluginRegistrar; }

// Connectivity: channel "quillfen/connectivity".
//   "check" -> the kinds of link that are up, each once, in the order "ethernet", "wifi", "mobile",
//              "vpn", "other"; ["none"] when there is none.
// A link counts when its interface is up and running, is not the loopback and has at least one
// address. The kind follows the interface's hardware type:
//   Ethernet, FDDI                                   -> "ethernet" ("wifi" when the system marks it wireless)
//   IEEE 802.11                                      -> "wifi"
//   PPP, Phonet, IEEE 802.16 (cellular modems, WiMAX) -> "mobile"
//   Virtual (tunnels: tun, sit, ...)                 -> "vpn"
//   anything else                                    -> "other"
// The desktop has no reliable way to tell reachability of the internet; this reports the media.
void ConnectivityPluginRegisterWithRegistrar(engine::PluginRegistrar *registrar);
