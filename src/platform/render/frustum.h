#pragma once
// The six planes of a camera's view volume, for culling renderers and
// terrain tiles before they cost the GPU anything.
#include "platform/engine/math.h"

namespace fo {

class Frustum {
 public:
  // From a world-to-clip matrix (OpenGL depth range, -1..1).
  explicit Frustum(const Mat4& viewProjection);
  // False only when the sphere lies wholly outside a plane.
  bool intersectsSphere(Vec3 center, float radius) const;
  bool intersectsBox(Vec3 min, Vec3 max) const;

 private:
  Vec4 planes_[6];  // xyz normal pointing inside, w offset; normalised
};

}  // namespace fo
