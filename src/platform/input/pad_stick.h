#pragma once
// A pad's thumbstick as a player feels it: a radial dead zone (the stick's
// length, not each axis on its own, so a diagonal push is not squared off)
// and a response curve, so small pushes give fine control and the edge of
// the stick still gives full speed. The player's dead zone is a setting.
#include <string_view>

#include "platform/engine/math.h"
#include "platform/input/input.h"

namespace fo::input {

struct StickShape {
  float deadzone = 0.15f;  // stick length read as centred, 0..0.9
  float exponent = 1.6f;   // response curve: output length = t^exponent, >= 1
};

// The stick of `raw` (each axis -1..1) after the dead zone and the curve:
// 0 inside the dead zone, length 1 at the edge, the push's direction kept.
Vec2 shapeStick(Vec2 raw, const StickShape& shape);

// The two named axes as one stick, shaped by the player's shape.
Vec2 stick(std::string_view axisX, std::string_view axisY);
Vec2 stick(const Axis& x, const Axis& y);

// The player's stick shape (settings); every stick read by stick() uses it.
const StickShape& stickShape();
void setStickShape(StickShape shape);

}  // namespace fo::input
