#pragma once
// Draws terrain renderers tile by tile, skipping tiles outside the view.
// GPU tiles are cached per renderer and rebuilt when the terrain's revision
// changes; those of renderers gone from the scene are freed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl_mesh.h"
#include "platform/render/view.h"

namespace fo {

class TerrainRenderer;

class TerrainPass {
 public:
  TerrainPass();
  ~TerrainPass();
  // Drops the caches of renderers that are no longer live.
  void beginFrame(const Engine& engine);
  // Returns the number of tiles drawn.
  int draw(const Engine& engine, const View& view, const GlProgram& lit);

 private:
  struct GpuTile {
    std::unique_ptr<GlMesh> mesh;
    Vec3 boundsMin, boundsMax;  // terrain-local
  };
  struct Cached {
    const void* terrain = nullptr;
    uint32_t revision = 0;
    int tileQuads = 0;
    std::vector<GpuTile> tiles;
    bool used = false;
  };
  Cached& tilesFor(const TerrainRenderer& r);

  std::unordered_map<uint64_t, Cached> cache_;
};

}  // namespace fo
