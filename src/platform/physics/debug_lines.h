#pragma once
// Wireframes of colliders, as data for a debug renderer.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace fo {

struct DebugLine {
  Vec3 from, to;  // world space
  Color color;    // static grey, rigid bodies orange, triggers green
};

// Edges of every live collider's triangles. A terrain of resolution r gives
// about 3 r^2 lines.
std::vector<DebugLine> colliderWireframes(Engine& engine);

}  // namespace fo
