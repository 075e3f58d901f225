#include "platform/render/terrain_renderer.h"

#include "platform/engine/log.h"
#include "platform/render/live_list.h"
#include "platform/terrain/terrain.h"

namespace fo {
namespace {
uint64_t g_nextId = 1;
}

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

}  // namespace fo
