#pragma once
// A rectangle in window pixels, top-left origin, y down.
#include "platform/engine/math.h"

namespace fo::ui {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace fo::ui
