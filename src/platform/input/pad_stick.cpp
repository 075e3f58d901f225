/*
 * Turns raw pad axes into one shaped stick vector; both stick() overloads go through shapeStick()
 * with a single shared shape, which setStickShape() replaces for later reads.
 */
#include "platform/input/pad_stick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace fo::input {

namespace {
StickShape g_shape;
}

Vec2 shapeStick(Vec2 raw, const StickShape& shape) {
  const float len = std::min(glm::length(raw), 1.0f);
  const float dz = std::clamp(shape.deadzone, 0.0f, 0.9f);
  if (len <= dz || len <= 0) return {0, 0};
  // With the default shape a length of 0.575 gives t = 0.425 / 0.85 = 0.5, and 0.5^1.6 is about
  // 0.33.
  const float t = (len - dz) / (1 - dz);
  return raw / glm::length(raw) * std::pow(t, std::max(shape.exponent, 1.0f));
}

Vec2 stick(std::string_view axisX, std::string_view axisY) {
  return shapeStick({axis(axisX), axis(axisY)}, g_shape);
}

Vec2 stick(const Axis& x, const Axis& y) { return shapeStick({x.value(), y.value()}, g_shape); }

const StickShape& stickShape() { return g_shape; }
void setStickShape(StickShape shape) { g_shape = shape; }

}  // namespace fo::input
