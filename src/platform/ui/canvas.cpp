#include "platform/ui/canvas.h"

#include <algorithm>

namespace fo {

std::vector<Canvas*> Canvas::live_;

Canvas::~Canvas() { std::erase(live_, this); }

void Canvas::onEnable() {
  if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void Canvas::onDisable() { std::erase(live_, this); }

}  // namespace fo
