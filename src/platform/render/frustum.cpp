#include "platform/render/frustum.h"

namespace fo {

Frustum::Frustum(const Mat4& m) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) planes_[i] = raw[i] / glm::length(Vec3(raw[i]));
}

bool Frustum::intersectsSphere(Vec3 c, float radius) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
  return true;
}

bool Frustum::intersectsBox(Vec3 lo, Vec3 hi) const {
  for (const Vec4& p : planes_) {
    // The corner furthest along the plane's normal.
    const Vec3 v{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    if (glm::dot(Vec3(p), v) + p.w < 0) return false;
  }
  return true;
}

}  // namespace fo
