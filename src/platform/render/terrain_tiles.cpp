#include "platform/render/terrain_tiles.h"

#include <algorithm>

#include "platform/terrain/terrain.h"

namespace fo {
namespace {
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
}  // namespace

std::vector<TerrainTile> buildTerrainTiles(const Terrain& terrain, int quadsPerSide) {
  std::vector<TerrainTile> tiles;
  const int res = terrain.sampleCount();
  const std::vector<float>& heights = terrain.samples();
  if (res < 2 || heights.size() < static_cast<size_t>(res) * res) return tiles;
  const auto [lowIt, highIt] = std::minmax_element(heights.begin(), heights.end());
  const float low = *lowIt, span = std::max(*highIt - *lowIt, 1e-4f);
  const Color a = terrain.lowColor, b = terrain.highColor;
  quadsPerSide = std::max(quadsPerSide, 1);

  for (int z0 = 0; z0 < res - 1; z0 += quadsPerSide) {
    for (int x0 = 0; x0 < res - 1; x0 += quadsPerSide) {
      const int x1 = std::min(x0 + quadsPerSide, res - 1), z1 = std::min(z0 + quadsPerSide, res - 1);
      TerrainTile tile;
      tile.boundsMin = Vec3(1e30f);
      tile.boundsMax = Vec3(-1e30f);
      for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
          const Vec3 p = terrain.samplePosition(x, z);
          const Vec3 n = terrain.normalAt(p.x, p.z);
          const float t = (heights[static_cast<size_t>(z) * res + x] - low) / span;
          tile.vertices.push_back({p, n, {channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t),
                                          channel(a.b + (b.b - a.b) * t), 255}});
          tile.boundsMin = glm::min(tile.boundsMin, p);
          tile.boundsMax = glm::max(tile.boundsMax, p);
        }
      }
      const auto row = static_cast<uint32_t>(x1 - x0 + 1);
      for (uint32_t z = 0; z < static_cast<uint32_t>(z1 - z0); ++z)
        for (uint32_t x = 0; x + 1 < row; ++x) {
          const uint32_t i = z * row + x;
          tile.indices.insert(tile.indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
        }
      tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

}  // namespace fo
