/*
 * Keeps the list of live canvases, bumping liveStamp_ only when the list really changes, so
 * repeated enables or disables leave it alone.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

namespace fo {

std::vector<Canvas*> Canvas::live_;
uint64_t Canvas::liveStamp_ = 0;

Canvas::~Canvas() {
  if (std::erase(live_, this)) ++liveStamp_;
}

void Canvas::onEnable() {
  if (std::find(live_.begin(), live_.end(), this) != live_.end()) return;
  live_.push_back(this);
  ++liveStamp_;
}

void Canvas::onDisable() {
  if (std::erase(live_, this)) ++liveStamp_;
}

}  // namespace fo
