/*
 * Turns colliders into world-space triangles, each tagged with its collider's navigation area.
 * collectStaticGeometry picks the enabled, non-trigger colliders without a rigid body and joins
 * what colliderTriangles gives for each. That function builds the shape around a local origin in a
 * Builder, then moves its vertices to the world. Boxes, spheres and capsules are built at their
 * scaled size, while heightfields and meshes are scaled during the move.
 */
#include "platform/physics/static_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/physics/collider.h"

namespace fo {

namespace {

// Builds triangles in the collider's local (unscaled) space, then moves
// them to the world.
struct Builder {
  TriangleSoup soup;
  uint32_t vertex(Vec3 v) {
    soup.vertices.push_back(v);
    return static_cast<uint32_t>(soup.vertices.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) { soup.indices.insert(soup.indices.end(), {a, b, c}); }
  // Corners go around the edge in order; the cut runs from a to c, and both halves keep the quad's
  // winding.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
};

void box(Builder& out, Vec3 size) {
  const Vec3 h = size * 0.5f;
  uint32_t v[8];
  // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i) v[i] = out.vertex({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  // Counter-clockwise seen from outside.
  out.quad(v[0], v[4], v[6], v[2]);  // -x
  out.quad(v[1], v[3], v[7], v[5]);  // +x
  out.quad(v[0], v[1], v[5], v[4]);  // -y
  out.quad(v[2], v[6], v[7], v[3]);  // +y
  out.quad(v[0], v[2], v[3], v[1]);  // -z
  out.quad(v[4], v[5], v[7], v[6]);  // +z
}

// A capsule along y made of rings; a sphere when `cylinder` is 0. Coarse on
// purpose: this is for navigation obstacles and wireframes.
void capsule(Builder& out, float radius, float cylinder, int axis) {
  constexpr int kSides = 12, kRings = 4;  // rings per cap
  auto place = [axis](Vec3 p) {
    // Both mappings are rotations, not plain swaps of two coordinates, which would mirror the
    // shape and turn its triangles inside out.
    if (axis == 0) return Vec3{p.y, -p.x, p.z};
    if (axis == 2) return Vec3{p.x, p.z, -p.y};
    return p;
  };
  std::vector<std::array<uint32_t, kSides>> rings;
  const uint32_t bottom = out.vertex(place({0, -cylinder * 0.5f - radius, 0}));
  for (int cap = 0; cap < 2; ++cap) {
    for (int r = 1; r <= kRings; ++r) {
      if (cap == 1 && r == 1 && cylinder <= 0) continue;  // a sphere has one equator
      // Rings run from bottom to top, 22.5 degrees apart: the lower cap from -67.5 to 0, the upper
      // from 0 to 67.5. The stitching below relies on that order. A capsule gets 8 rings and a
      // sphere 7.
      const float a = (cap == 0 ? -1 : 0) * math::kPi * 0.5f + (r - (cap == 0 ? 0 : 1)) * math::kPi * 0.5f / kRings;
      const float y = std::sin(a) * radius + (cap == 0 ? -cylinder : cylinder) * 0.5f;
      const float ringR = std::cos(a) * radius;
      std::array<uint32_t, kSides> ring{};
      for (int s = 0; s < kSides; ++s) {
        const float t = s * 2 * math::kPi / kSides;
        ring[s] = out.vertex(place({std::cos(t) * ringR, y, -std::sin(t) * ringR}));
      }
      rings.push_back(ring);
    }
  }
  const uint32_t top = out.vertex(place({0, cylinder * 0.5f + radius, 0}));
  for (int s = 0; s < kSides; ++s) {
    const int n = (s + 1) % kSides;
    out.triangle(bottom, rings.front()[n], rings.front()[s]);
    for (size_t r = 0; r + 1 < rings.size(); ++r) out.quad(rings[r][s], rings[r][n], rings[r + 1][n], rings[r + 1][s]);
    out.triangle(top, rings.back()[s], rings.back()[n]);
  }
}

void heightfield(Builder& out, const ShapeDesc& d) {
  const int n = d.resolution;
  // Needs a resolution of at least 2. With 5 samples over 100 metres the spacing is 25, running
  // from -50 to 50.
  const float dx = d.sizeX / (n - 1), dz = d.sizeZ / (n - 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      out.vertex({-d.sizeX * 0.5f + x * dx, (*d.heights)[z * n + x], -d.sizeZ * 0.5f + z * dz});
  // The same split as the physics heightfield, so agents walk where casts land.
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const auto at = [n](int ix, int iz) { return static_cast<uint32_t>(iz * n + ix); };
      // Samples are stored row by row along x, so with n = 3 the first cell gives triangles 0, 3,
      // 1 and 1, 3, 4, both facing up.
      out.triangle(at(x, z), at(x, z + 1), at(x + 1, z));
      out.triangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1));
    }
}

void mesh(Builder& out, const ShapeDesc& d) {
  for (Vec3 v : *d.vertices) out.vertex(v);
  // Indices are copied without a shift, which holds because the builder is empty when a mesh is
  // added.
  for (int i : *d.indices) out.soup.indices.push_back(static_cast<uint32_t>(i));
}

}  // namespace

TriangleSoup colliderTriangles(const Collider& c) {
  if (c.invalidReason()) return {};
  const ShapeDesc d = c.shape();
  const Transform& t = c.object().transform();
  // A mirrored scale counts as its size, as in buildShape; a negative factor would also flip the
  // winding of meshes and heightfields.
  const Vec3 scale = glm::abs(t.lossyScale());
  const Vec3 at = t.position();
  // The same data the world refuses (and warns about) gives no triangles.
  if (!(scale.x > 0 && scale.y > 0 && scale.z > 0) || !std::isfinite(scale.x + scale.y + scale.z + at.x + at.y + at.z))
    return {};
  Builder b;
  switch (d.kind) {
    case ShapeDesc::Box: box(b, d.size * scale); break;
    case ShapeDesc::Sphere: capsule(b, d.radius * std::max({scale.x, scale.y, scale.z}), 0, 1); break;
    case ShapeDesc::Capsule: {
      const float across = std::max(scale[(d.axis + 1) % 3], scale[(d.axis + 2) % 3]);
      const float radius = d.radius * across;
      // The height is end to end, so both caps come off it: radius 0.5 and height 2 with scale (1,
      // 2, 1) along y give 4 - 1 = 3. A capsule too short for its caps becomes a sphere.
      capsule(b, radius, std::max(0.0f, d.height * scale[d.axis] - 2 * radius), d.axis);
      break;
    }
    case ShapeDesc::Heightfield: heightfield(b, d); break;
    case ShapeDesc::Mesh: mesh(b, d); break;
  }
  // Scale is already in the primitives; heightfields and meshes take it here.
  const bool scaled = d.kind == ShapeDesc::Heightfield || d.kind == ShapeDesc::Mesh;
  const Vec3 offset = c.center * scale;
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  // The offset is added before the rotation because the centre is given in the collider's own
  // axes.
  for (Vec3& v : b.soup.vertices) v = p + q * ((scaled ? v * scale : v) + offset);
  b.soup.areas.assign(b.soup.triangleCount(), c.effectiveNavArea());
  // A member is not moved implicitly on return, so without std::move the vectors would be copied.
  return std::move(b.soup);
}

TriangleSoup collectStaticGeometry(Engine& engine) {
  TriangleSoup all;
  for (Collider* c : engine.findComponents<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidBody()) continue;
    // A collider that was refused gives an empty soup and so adds no triangles.
    all.append(colliderTriangles(*c));
  }
  return all;
}

}  // namespace fo
