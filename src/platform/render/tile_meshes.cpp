/*
 * Packs consecutive tiles into shared meshes and returns, for each tile, the mesh and index range
 * to draw. The returned pointers refer to objects owned by `meshes`, so they last only as long as
 * the caller keeps those.
 */
#include "platform/render/tile_meshes.h"

namespace fo {
namespace {
constexpr size_t kMaxVertices = 65536;  // what two-byte indices number
}  // namespace

std::vector<TileMesh> uploadTiles(std::span<const TerrainTile> tiles, std::vector<std::unique_ptr<GlMesh>>& meshes) {
  std::vector<TileMesh> out;
  out.reserve(tiles.size());
  std::vector<GpuVertex> vertices;
  std::vector<uint32_t> indices;
  size_t first = 0;  // the first tile of the mesh being filled
  auto flush = [&] {
    if (first == out.size()) return;
    meshes.push_back(std::make_unique<GlMesh>(vertices, indices, nullptr));
    for (size_t i = first; i < out.size(); ++i) out[i].mesh = meshes.back().get();
    vertices.clear();
    indices.clear();
    first = out.size();
  };
  for (const TerrainTile& tile : tiles) {
    // Tiles of 33 x 33 vertices fit 60 to a mesh. A single tile above the limit, such as 257 x
    // 257, still gets a mesh of its own.
    if (!vertices.empty() && vertices.size() + tile.vertices.size() > kMaxVertices) flush();
    const auto base = static_cast<uint32_t>(vertices.size());
    out.push_back({nullptr, static_cast<int>(indices.size()), static_cast<int>(tile.indices.size()),
                   static_cast<int>(tile.vertices.size())});
    vertices.insert(vertices.end(), tile.vertices.begin(), tile.vertices.end());
    for (uint32_t i : tile.indices) indices.push_back(base + i);
  }
  flush();
  return out;
}

}  // namespace fo
