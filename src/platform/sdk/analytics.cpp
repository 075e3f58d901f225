/*
 * Appends timestamped event lines to a file, opening it anew for each event so no stream stays
 * open between calls.
 */
#include "platform/sdk/analytics.h"

#include <ctime>
#include <fstream>

#include "platform/engine/log.h"

namespace fo::sdk {

void Analytics::initialize() {
  if (initialized_) return;
  // Set before the event below, because event() ignores everything while this is false.
  initialized_ = true;
  event("session_start");
}

void Analytics::event(std::string_view name) {
  if (!initialized_ || file_.empty()) return;
  std::ofstream out(file_, std::ios::app);
  if (!out) {
    log::writeOnce("analytics.file", log::Level::Warning,
                   log::concat("analytics: cannot append to ", file_, "; events are dropped"));
    return;
  }
  out << static_cast<long long>(std::time(nullptr)) << ' ' << name << '\n';
}

Analytics& analytics() {
  static Analytics a;
  return a;
}

}  // namespace fo::sdk
