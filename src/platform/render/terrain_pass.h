#pragma once
// Draws terrain renderers tile by tile, skipping tiles outside the view,
// nearest first so the depth test spares the shading of what hills and
// near ground hide; a renderer with a LOD distance draws its far tiles
// from every second or fourth sample. GPU tiles are cached per renderer and rebuilt when the
// terrain's revision, its ground layers or the area another terrain covers
// of it change; those of renderers gone from the scene are freed.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_count.h"
#include "platform/render/gl_mesh.h"
#include "platform/render/terrain_tiles.h"
#include "platform/render/tile_meshes.h"
#include "platform/render/view.h"

namespace fo {

class TerrainRenderer;

class TerrainPass {
 public:
  TerrainPass();
  ~TerrainPass();
  // Drops the caches of renderers that are no longer live.
  void beginFrame(const Engine& engine);
  // One draw call per tile drawn.
  DrawCount draw(const Engine& engine, const View& view, const GlProgram& program);

 private:
  struct GpuTile {
    TileMesh mesh;
    Vec3 boundsMin, boundsMax;  // terrain-local
  };
  struct Cached {
    const void* terrain = nullptr;
    uint32_t revision = 0;
    int tileQuads = 0;
    GroundLayers layers;
    std::optional<CoveredArea> covered;
    bool coarse = false;  // the renderer has a LOD distance: tiles at every step, with skirts
    // By step: every sample, every second, every fourth; the same tiles in
    // the same order (only the first when not coarse).
    std::vector<GpuTile> tiles[3];
    std::vector<std::unique_ptr<GlMesh>> meshes;  // the tiles' of every step
    bool used = false;
  };
  struct Visible {
    float distance;
    const TileMesh* mesh;
    const Mat4* model;
  };
  Cached& tilesFor(const TerrainRenderer& r, const std::vector<const TerrainRenderer*>& all);

  std::unordered_map<uint64_t, Cached> cache_;
  std::vector<const TerrainRenderer*> renderers_;
  std::vector<Mat4> models_;
  std::vector<Visible> visible_;
};

}  // namespace fo
