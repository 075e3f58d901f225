#pragma once
// A terrain's samples cut into square tiles that are culled one by one: on a
// software rasteriser the cost is per vertex, so hills behind the camera
// must not be sent at all.
#include <vector>

#include "platform/render/gl_mesh.h"

namespace fo {

class Terrain;

struct TerrainTile {
  std::vector<GpuVertex> vertices;  // terrain-local space
  std::vector<uint32_t> indices;
  Vec3 boundsMin, boundsMax;        // terrain-local
};

// Tiles of at most `quadsPerSide` x `quadsPerSide` sample cells, coloured
// from lowColor at the lowest sample to highColor at the highest.
std::vector<TerrainTile> buildTerrainTiles(const Terrain& terrain, int quadsPerSide = 32);

}  // namespace fo
