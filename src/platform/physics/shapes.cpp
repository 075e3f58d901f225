// Our collider descriptions turned into Bullet shapes.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/world_internals.h"

namespace fo::physics_detail {

namespace {

btCollisionShape* capsule(float radius, float height, int axis) {
  const float cylinder = std::max(0.0f, height - 2 * radius);
  if (cylinder <= 0) return new btSphereShape(radius);
  if (axis == 0) return new btCapsuleShapeX(radius, cylinder);
  if (axis == 2) return new btCapsuleShapeZ(radius, cylinder);
  return new btCapsuleShape(radius, cylinder);
}

void heightfield(const ShapeDesc& d, Vec3 scale, Shape& out) {
  out.heights = *d.heights;  // Bullet reads the samples in place: keep our own copy
  const auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
  const float minH = *lo, maxH = *hi;
  auto* hf = new btHeightfieldTerrainShape(d.resolution, d.resolution, out.heights.data(), 1.0f,
                                           minH, maxH, 1, PHY_FLOAT, false);
  const float cells = static_cast<float>(d.resolution - 1);
  hf->setLocalScaling({d.sizeX / cells * scale.x, scale.y, d.sizeZ / cells * scale.z});
  // Rays skip the blocks of cells they pass above. Blocks of 4 by 4 keep the
  // heights of each close, so a ray skimming the ground towards the horizon
  // (the gun's aim, a soldier's sight) tests far fewer triangles than with
  // Bullet's default of 16 by 16 (the aim ray in the first level costs about
  // 40 % less); the hits are the same.
  hf->buildAccelerator(4);
  // Every cell is two triangles of one sheet. A body resting across a shared
  // edge and pressed in past its margin gets contact normals along the
  // ground from each triangle, pointing away from each other: they cancel
  // and the body sinks through (a dropped gun lying across a cell edge).
  // The neighbours recorded here let each contact be turned back to the
  // surface's own normal (see the contact callback in physics_system.cpp).
  out.edges = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(hf, out.edges.get());
  out.shape.reset(hf);
  // Bullet centres the field on its height range; our samples are relative
  // to the object's origin.
  out.offset = {0, (minH + maxH) * 0.5f * scale.y, 0};
}

void mesh(const ShapeDesc& d, Vec3 scale, Shape& out) {
  out.mesh = std::make_unique<btTriangleMesh>();
  const auto& v = *d.vertices;
  const auto& idx = *d.indices;
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    out.mesh->addTriangle(toBt(v[idx[i]] * scale), toBt(v[idx[i + 1]] * scale), toBt(v[idx[i + 2]] * scale));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

}  // namespace

bool buildShape(const Collider& c, Vec3 scale, Shape& out) {
  scale = glm::abs(scale);
  if (const char* why = c.invalidReason()) {
    const std::string path = c.object().path();
    log::writeOnce("physics.bad." + path + why, log::Level::Warning,
                   log::concat("physics: ", path, ": ", why, "; the collider is left out"));
    return false;
  }
  if (!std::isfinite(scale.x + scale.y + scale.z) || scale.x <= 0 || scale.y <= 0 || scale.z <= 0) {
    const std::string path = c.object().path();
    log::writeOnce("physics.scale." + path, log::Level::Warning,
                   log::concat("physics: ", path, ": scale is zero or not a number; the collider is left out"));
    return false;
  }
  const ShapeDesc d = c.shape();
  switch (d.kind) {
    case ShapeDesc::Box: {
      const Vec3 half = d.size * scale * 0.5f;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet's margin sits inside the box; on a thin one (a dropped gun)
      // it leaves almost no core, and the box sinks through terrain.
      box->setMargin(std::min(box->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
      out.shape = std::move(box);
      break;
    }
    case ShapeDesc::Sphere:
      out.shape = std::make_unique<btSphereShape>(d.radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ShapeDesc::Capsule: {
      const float along = scale[d.axis];
      const float across = std::max(scale[(d.axis + 1) % 3], scale[(d.axis + 2) % 3]);
      out.shape.reset(capsule(d.radius * across, d.height * along, d.axis));
      break;
    }
    case ShapeDesc::Heightfield:
      heightfield(d, scale, out);
      break;
    case ShapeDesc::Mesh:
      mesh(d, scale, out);
      break;
  }
  out.offset += c.center * scale;
  return true;
}

bool castable(const Collider* c, uint32_t mask) {
  return c && !c->isTrigger && (mask & physics::layerBit(c->object().layer)) != 0;
}

}  // namespace fo::physics_detail
