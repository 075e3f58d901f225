#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace fo {
namespace {
constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // pole to pole of a sphere

void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
  MeshData m;
  // One face per axis direction: normal n, in-face axes u and v with u x v = n.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
    const Vec3 v = glm::cross(n, u);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
      m.vertices.push_back({0.5f * (n + c.x * u + c.y * v), n});
    addQuad(m, base, base + 1, base + 2, base + 3);
  }
  return m;
}

// A surface of revolution about y from a profile of (radius, y, normal
// radius, normal y) points, bottom to top.
MeshData lathe(const std::vector<Vec4>& profile) {
  MeshData m;
  for (const Vec4& p : profile) {
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2 * math::kPi * static_cast<float>(s) / kSegments;
      const float cx = std::cos(a), cz = std::sin(a);
      m.vertices.push_back({{p.x * cx, p.y, p.x * cz}, glm::normalize(Vec3(p.z * cx, p.w, p.z * cz))});
    }
  }
  const uint32_t row = kSegments + 1;
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < kSegments; ++s) {
      const uint32_t a = r * row + s;
      addQuad(m, a, a + row, a + row + 1, a + 1);
    }
  return m;
}

// Half-sphere ring points of a cap of `radius` centred at height `y0`;
// `up` picks the top or the bottom cap.
void addCap(std::vector<Vec4>& profile, float radius, float y0, bool up) {
  for (int i = 0; i <= kRings / 2; ++i) {
    const float t = static_cast<float>(i) / (kRings / 2);
    const float phi = up ? t * math::kPi / 2 : -math::kPi / 2 + t * math::kPi / 2;
    const float nr = std::cos(phi), ny = std::sin(phi);
    profile.push_back({radius * nr, y0 + radius * ny, nr, ny});
  }
}

MeshData sphere() {
  std::vector<Vec4> profile;
  addCap(profile, 0.5f, 0, false);
  profile.pop_back();  // the equator ring is shared
  addCap(profile, 0.5f, 0, true);
  return lathe(profile);
}

MeshData capsule(float heightRatio) {
  const float half = 0.5f * std::max(heightRatio, 1.0f) - 0.5f;  // cylinder half-length, diameter 1
  std::vector<Vec4> profile;
  addCap(profile, 0.5f, -half, false);
  addCap(profile, 0.5f, half, true);
  // Scaled to a unit height so the model matrix scales it like the others.
  const float toUnit = 1 / (2 * half + 1);
  for (Vec4& p : profile) {
    p.x *= toUnit;
    p.y *= toUnit;
  }
  return lathe(profile);
}

// A cylinder or cone of unit height: side walls and flat end discs. The
// rim rings appear twice, once per face, so the edges stay sharp.
MeshData closedLathe(float bottomRadius, float topRadius) {
  const float slope = bottomRadius - topRadius;  // the side's normal leans up by this much
  return lathe({{0, -0.5f, 0, -1}, {bottomRadius, -0.5f, 0, -1}, {bottomRadius, -0.5f, 1, slope},
                {topRadius, 0.5f, 1, slope}, {topRadius, 0.5f, 0, 1}, {0, 0.5f, 0, 1}});
}

MeshData plane() {
  MeshData m;
  for (Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.5f, -0.5f)})
    m.vertices.push_back({{c.x, 0, c.y}, {0, 1, 0}});
  addQuad(m, 0, 1, 2, 3);
  return m;
}
// Six points round a centre in the x-y plane, facing -z: what a gun's
// muzzle shows the eye behind it.
MeshData star() {
  constexpr int kPoints = 6;
  MeshData m;
  m.vertices.push_back({{0, 0, 0}, {0, 0, -1}});
  for (int i = 0; i < kPoints * 2; ++i) {
    const float a = math::kPi * static_cast<float>(i) / kPoints;
    const float r = i % 2 == 0 ? 0.5f : 0.18f;
    m.vertices.push_back({{r * std::sin(a), r * std::cos(a), 0}, {0, 0, -1}});
  }
  for (uint32_t i = 0; i < kPoints * 2; ++i) m.indices.insert(m.indices.end(), {0, 1 + (i + 1) % (kPoints * 2), 1 + i});
  return m;
}
}  // namespace

MeshData buildPrimitive(MeshKind kind, float heightRatio) {
  switch (kind) {
    case MeshKind::Box: return box();
    case MeshKind::Sphere: return sphere();
    case MeshKind::Capsule: return capsule(heightRatio);
    case MeshKind::Cylinder: return closedLathe(0.5f, 0.5f);
    case MeshKind::Cone: return closedLathe(0.5f, 0);
    case MeshKind::Plane: return plane();
    case MeshKind::Star: return star();
  }
  return box();
}

}  // namespace fo
