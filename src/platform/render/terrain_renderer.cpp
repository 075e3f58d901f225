/*
 * Holds the settings a terrain is painted with and keeps the renderer on the live list while it is
 * enabled; the drawing is done by whoever reads that list. coveredArea() compares the transforms
 * of two terrains to find which rectangle of the lower one can be left out.
 */
#include "platform/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/live_list.h"
#include "platform/terrain/terrain.h"

namespace fo {

namespace {
// Counts up and is not reused, so a cache keyed by id cannot mistake a new renderer for a
// destroyed one.
uint64_t g_nextId = 1;

// Sums the off-axis parts of the three axis columns. A half turn about Y passes too, as it only
// flips signs, which is why coveredArea() sorts its corners.
bool unrotated(const Mat4& m) {
  return std::abs(m[0].y) + std::abs(m[0].z) + std::abs(m[1].x) + std::abs(m[1].z) + std::abs(m[2].x) +
             std::abs(m[2].y) < 1e-4f;
}
}  // namespace

TerrainRenderer::TerrainRenderer() : id_(g_nextId++) {}

void TerrainRenderer::describe(TypeBuilder<TerrainRenderer>& t) {
  t.name("TerrainRenderer")
      .field("tileQuads", &TerrainRenderer::tileQuads)
      .field("rockColor", &TerrainRenderer::rockColor)
      .field("rockSlope", &TerrainRenderer::rockSlope)
      .field("peakColor", &TerrainRenderer::peakColor)
      .field("peakHeight", &TerrainRenderer::peakHeight)
      .field("lowlandColor", &TerrainRenderer::lowlandColor)
      .field("lowlandHeight", &TerrainRenderer::lowlandHeight)
      .field("patches", &TerrainRenderer::patches)
      .field("lodDistance", &TerrainRenderer::lodDistance);
}

GroundLayers TerrainRenderer::layers() const {
  // Filled by position, so the order must follow GroundLayers; swapping the last two floats would
  // still compile.
  return {rockColor, rockSlope, peakColor, peakHeight, lowlandColor, lowlandHeight, patches};
}

void TerrainRenderer::onEnable() { LiveList<TerrainRenderer>::add(this); }
void TerrainRenderer::onDisable() { LiveList<TerrainRenderer>::remove(this); }
TerrainRenderer::~TerrainRenderer() { LiveList<TerrainRenderer>::remove(this); }

Terrain* TerrainRenderer::terrain() const {
  Terrain* t = object().getComponent<Terrain>();
  if (!t)
    log::writeOnce(log::concat("terrain renderer ", id_), log::Level::Warning,
                   log::concat(object().path(), ": TerrainRenderer needs a Terrain on the same object"));
  return t;
}

std::optional<CoveredArea> coveredArea(const TerrainRenderer& below,
                                       const std::vector<const TerrainRenderer*>& all) {
  const Mat4 toWorld = below.transform().localToWorld();
  if (!unrotated(toWorld)) return std::nullopt;
  for (const TerrainRenderer* other : all) {
    const Terrain* t = other->terrain();
    if (other == &below || !t || t->sampleCount() < 2) continue;
    const Mat4 m = other->transform().localToWorld();
    // Height is judged by the origins alone, and the first terrain in list order that qualifies is
    // the one used.
    if (!unrotated(m) || m[3].y <= toWorld[3].y) continue;
    const int last = t->sampleCount() - 1;
    // Goes from the other terrain's space through world space into that of `below`: unscaled, with
    // an origin 100 further along x, corners at 0 and 64 become 100 and 164.
    const Mat4 toBelow = glm::inverse(toWorld) * m;
    const Vec3 a(toBelow * Vec4(t->samplePosition(0, 0), 1)), b(toBelow * Vec4(t->samplePosition(last, last), 1));
    return CoveredArea{std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
  }
  return std::nullopt;
}

}  // namespace fo
