/*
 * Presents the Terrain on the collider's own object as a heightfield shape, looking the component
 * up again on each call instead of keeping a pointer to it.
 */
#include "platform/physics/terrain_collider.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/terrain/terrain.h"

namespace fo {

void TerrainCollider::describe(TypeBuilder<TerrainCollider>& t) {
  t.name("TerrainCollider").base<Collider>();
}

const Terrain* TerrainCollider::terrain() const { return object().getComponent<Terrain>(); }

ShapeDesc TerrainCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Heightfield;
  if (const Terrain* t = terrain()) {
    // A pointer, not a copy: the description must not outlive the terrain's samples.
    d.heights = &t->samples();
    d.resolution = t->sampleCount();
    d.sizeX = t->sizeX;
    d.sizeZ = t->sizeZ;
  }
  return d;
}

const char* TerrainCollider::invalidReason() const {
  const Terrain* t = terrain();
  if (!t) return "terrain collider needs a Terrain on its object";
  const auto& s = t->samples();
  // Widened before multiplying so a large count cannot overflow int; a count of 3 needs 9 samples.
  if (t->sampleCount() < 2 || s.size() != static_cast<size_t>(t->sampleCount()) * t->sampleCount())
    return "terrain has no samples (resolution below 2 or sample count wrong)";
  // Written as !(x > 0) so that NaN is refused too; infinity passes that test and needs isfinite.
  if (!(t->sizeX > 0) || !(t->sizeZ > 0) || !std::isfinite(t->sizeX) || !std::isfinite(t->sizeZ))
    return "terrain size must be above 0";
  for (float h : s)
    if (!std::isfinite(h)) return "terrain sample is not a number";
  return nullptr;
}

uint32_t TerrainCollider::revision() const {
  const Terrain* t = terrain();
  return t ? t->revision() : 0;
}

}  // namespace fo
