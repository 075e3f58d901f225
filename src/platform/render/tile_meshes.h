#pragma once
// Terrain tiles in a few shared meshes. The driver keeps a few kilobytes of
// its own for every vertex array and buffer (Mesa's software rasteriser
// about 4 KB for a mesh's three), more than a coarse tile's vertices, and a
// level has hundreds of tiles: so each tile is a range of the indices of a
// mesh that holds as many tiles as two-byte indices can number.
#include <memory>
#include <span>
#include <vector>

#include "platform/render/gl_mesh.h"
#include "platform/render/terrain_tiles.h"

namespace fo {

struct TileMesh {
  const GlMesh* mesh = nullptr;
  int firstIndex = 0, indexCount = 0;
  int vertexCount = 0;  // the tile's own
  void draw(const Mat4& model, Vec4 tint) const { mesh->draw(model, tint, firstIndex, indexCount); }
};

// Uploads `tiles` into meshes added to `meshes` (drawn with constant
// attributes); the result has one entry per tile, in their order.
std::vector<TileMesh> uploadTiles(std::span<const TerrainTile> tiles, std::vector<std::unique_ptr<GlMesh>>& meshes);

}  // namespace fo
