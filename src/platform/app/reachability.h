#pragma once
// Internet reachability as the game sees it.
namespace fo::services {

// The setting that forces the answer: "online", "offline", or "auto"
// (absent or any other value) to ask the operating system.
inline constexpr const char* kNetworkSetting = "network";

// True when the "network" setting says "online", false when it says
// "offline"; otherwise true when a network interface other than loopback is
// up and running. Never fails: an interface list that cannot be read counts
// as offline.
bool internetReachable();

}  // namespace fo::services
