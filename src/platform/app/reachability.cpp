/*
 * Answers from the network setting first, and goes through the system's interface list only when
 * that forces nothing.
 */
#include "platform/app/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/app/settings.h"

namespace fo::services {
namespace {

bool anInterfaceIsUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    // An entry can come without an address, and an interface can be up yet not running, so all of
    // these must hold at once.
    up = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool internetReachable() {
  const std::string forced = settings().text(kNetworkSetting, "auto");
  if (forced == "online") return true;
  if (forced == "offline") return false;
  return anInterfaceIsUp();
}

}  // namespace fo::services
