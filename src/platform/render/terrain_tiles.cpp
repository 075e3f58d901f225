/*
 * Turns a terrain's height samples into coloured triangle tiles on the CPU. buildTerrainTiles()
 * cuts the sample grid into squares, passes over those that are wholly covered, and for each other
 * one lays out vertices, joins them into cells, hangs skirts where asked and drops the vertices
 * left unused. groundColor() paints each vertex from its height, slope and noise. Nothing is kept
 * between calls and no GL call is made, so the caller uploads and caches the result.
 */
#include "platform/render/terrain_tiles.h"

#include <algorithm>
#include <cmath>

#include "platform/terrain/terrain.h"

namespace fo {
namespace {
// Clamped first, because a patch can brighten a colour past 1 and converting an out-of-range float
// to a byte is undefined. Adding 0.5 rounds to nearest: 0.5 gives 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// Needs a < b; equal edges would divide by zero. With edges 0 and 1, x = 0.25 gives 0.156.
float smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// Smooth value noise in 0..1 over sample indices: patches a few cells
// across, so a field of one colour is never flat.
float patchNoise(int x, int z) {
  // Unsigned arithmetic wraps, so the products may overflow freely; the low 16 bits of the result
  // become a value in 0..1.
  auto hash = [](int i, int j) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
  };
  constexpr int kCell = 5;
  // Random values sit at every fifth sample and are blended between: x = 7 lies in cell 1 at 2/5,
  // which smoothstep turns into 0.352. Whole-terrain indices are used, so tiles agree along a
  // shared border.
  const int cx = x / kCell, cz = z / kCell;
  const float fx = smoothstep(0, 1, static_cast<float>(x % kCell) / kCell);
  const float fz = smoothstep(0, 1, static_cast<float>(z % kCell) / kCell);
  const float a = hash(cx, cz) + (hash(cx + 1, cz) - hash(cx, cz)) * fx;
  const float b = hash(cx, cz + 1) + (hash(cx + 1, cz + 1) - hash(cx, cz + 1)) * fx;
  return a + (b - a) * fz;
}

Vec3 groundColor(const Terrain& terrain, const GroundLayers& layers, float t, Vec3 normal, float noise) {
  // Each layer is mixed over the ones before it, so the order decides what hides what: gradient,
  // lowland, peak, then rock. t is the height as a share of the terrain's span.
  Vec3 c = mix(rgb(terrain.lowColor), rgb(terrain.highColor), t);
  // Noise shifts the height by up to 0.03 either way, so the layer borders wander. Without that
  // shift, a peakHeight of 0.7 blends in from 0.66 to 0.74.
  const float band = 0.04f, wobble = (noise - 0.5f) * 0.06f;
  if (layers.lowlandHeight >= 0)
    c = mix(c, rgb(layers.lowland), 1 - smoothstep(layers.lowlandHeight - band, layers.lowlandHeight + band, t + wobble));
  // For a unit normal, y is the cosine of the slope; the clamp keeps a rounding error just above 1
  // from making acos return NaN.
  const float slope = glm::degrees(std::acos(std::clamp(normal.y, -1.0f, 1.0f)));
  // A rockSlope of 45 starts at 39 degrees, is half rock at 45 and full at 51.
  const float steep = layers.rockSlope < 90 ? smoothstep(layers.rockSlope - 6, layers.rockSlope + 6, slope) : 0;
  // Snow does not lie on the rock faces.
  if (layers.peakHeight <= 1)
    c = mix(c, rgb(layers.peak), smoothstep(layers.peakHeight - band, layers.peakHeight + band, t + wobble) * (1 - steep));
  c = mix(c, rgb(layers.rock), steep);
  return c * (1 + layers.patches * (2 * noise - 1));
}

// `a` must be the corner with the lower x and z, and `b` the one with the higher. A cell that
// touches the area's edge from inside counts as covered.
bool cellCovered(const std::optional<CoveredArea>& area, Vec3 a, Vec3 b) {
  return area && a.x >= area->minX && b.x <= area->maxX && a.z >= area->minZ && b.z <= area->maxZ;
}
}  // namespace

// Leaves out the vertices of covered cells: the driver shades every vertex
// between the lowest and highest index a draw names.
void dropUnused(TerrainTile& tile) {
  // UINT32_MAX marks an unused vertex and 0 a used one; the loop below then replaces each 0 with
  // the vertex's new index, keeping the order.
  std::vector<uint32_t> remap(tile.vertices.size(), UINT32_MAX);
  for (uint32_t i : tile.indices) remap[i] = 0;
  std::vector<GpuVertex> kept;
  for (size_t i = 0; i < remap.size(); ++i)
    if (remap[i] == 0) {
      remap[i] = static_cast<uint32_t>(kept.size());
      kept.push_back(tile.vertices[i]);
    }
  for (uint32_t& i : tile.indices) i = remap[i];
  tile.vertices = std::move(kept);
}

// Sample indices from `first` to `last` every `step`, `last` always among them.
std::vector<int> stepsOver(int first, int last, int step) {
  std::vector<int> out;
  for (int i = first; i < last; i += step) out.push_back(i);
  out.push_back(last);
  return out;
}

std::vector<TerrainTile> buildTerrainTiles(const Terrain& terrain, int quadsPerSide, const GroundLayers& layers,
                                           std::optional<CoveredArea> covered, TileDetail detail) {
  std::vector<TerrainTile> tiles;
  const int res = terrain.sampleCount();
  const std::vector<float>& heights = terrain.samples();
  if (res < 2 || heights.size() < static_cast<size_t>(res) * res) return tiles;
  const auto [lowIt, highIt] = std::minmax_element(heights.begin(), heights.end());
  // Taken over the whole terrain, so neighbouring tiles colour a shared sample alike. The floor on
  // the span keeps flat ground from dividing by zero.
  const float low = *lowIt, span = std::max(*highIt - *lowIt, 1e-4f);
  const auto height = [&](int x, int z) { return heights[static_cast<size_t>(z) * res + x]; };
  quadsPerSide = std::max(quadsPerSide, 1);
  // The line above holds quadsPerSide at 1 or more, as std::clamp needs its lower bound not to
  // exceed the upper.
  const int step = std::clamp(detail.step, 1, quadsPerSide);

  for (int z0 = 0; z0 < res - 1; z0 += quadsPerSide) {
    for (int x0 = 0; x0 < res - 1; x0 += quadsPerSide) {
      const int x1 = std::min(x0 + quadsPerSide, res - 1), z1 = std::min(z0 + quadsPerSide, res - 1);
      bool open = false;  // a cell of the full grid not covered
      for (int z = z0; z < z1 && !open; ++z)
        for (int x = x0; x < x1 && !open; ++x)
          open = !cellCovered(covered, terrain.samplePosition(x, z), terrain.samplePosition(x + 1, z + 1));
      if (!open) continue;
      const std::vector<int> xs = stepsOver(x0, x1, step), zs = stepsOver(z0, z1, step);
      TerrainTile tile;
      tile.boundsMin = Vec3(1e30f);
      tile.boundsMax = Vec3(-1e30f);
      for (int z : zs) {
        for (int x : xs) {
          const Vec3 p = terrain.samplePosition(x, z);
          const Vec3 n = terrain.normalAt(p.x, p.z);
          const Vec3 c = groundColor(terrain, layers, (height(x, z) - low) / span, n, patchNoise(x, z));
          tile.vertices.push_back({p, n, {channel(c.r), channel(c.g), channel(c.b), 255}});
        }
      }
      const auto row = static_cast<uint32_t>(xs.size());
      for (uint32_t z = 0; z + 1 < zs.size(); ++z)
        for (uint32_t x = 0; x + 1 < row; ++x) {
          const uint32_t i = z * row + x;
          const Vec3 a = tile.vertices[i].position, b = tile.vertices[i + row + 1].position;
          // At a wider step a cell that is only partly covered is drawn whole. The uncovered cell
          // that made the tile open lies in one of these, so the tile has something to draw at
          // every step.
          if (cellCovered(covered, a, b)) continue;
          tile.indices.insert(tile.indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
          // Only drawn cells widen the box, so covered ground does not keep a tile from being
          // culled.
          for (uint32_t k : {i, i + 1, i + row, i + row + 1}) {
            tile.boundsMin = glm::min(tile.boundsMin, tile.vertices[k].position);
            tile.boundsMax = glm::max(tile.boundsMax, tile.vertices[k].position);
          }
        }
      if (detail.skirts) {
        // Along one edge a neighbour's line between its samples strays from
        // ours by no more than the edge's own rise and fall.
        const auto skirt = [&](std::vector<uint32_t> edge, int ax, int az, int bx, int bz) {
          // Scans every sample along the edge, including those the step skips, so the depth is the
          // same at each level. An edge running from 10 to 12.5 hangs by 2.55; the extra 0.05
          // keeps a strip on level edges.
          float lo = 1e30f, hi = -1e30f;
          for (int z = az; z <= bz; ++z)
            for (int x = ax; x <= bx; ++x) {
              lo = std::min(lo, height(x, z));
              hi = std::max(hi, height(x, z));
            }
          const float depth = hi - lo + 0.05f;
          const auto first = static_cast<uint32_t>(tile.vertices.size());
          for (uint32_t k : edge) {
            // A copy keeps the edge's normal and colour, so the strip is shaded like the ground
            // above it.
            GpuVertex v = tile.vertices[k];
            v.position.y -= depth;
            tile.boundsMin = glm::min(tile.boundsMin, v.position);
            tile.vertices.push_back(v);
          }
          // The winding follows the edge's direction, so strips face out of the tile on two sides
          // and into it on the other two: they need face culling off.
          for (uint32_t k = 0; k + 1 < edge.size(); ++k)
            tile.indices.insert(tile.indices.end(),
                                {edge[k], first + k, edge[k + 1], edge[k + 1], first + k, first + k + 1});
        };
        // Despite its name, this counts the rows of vertices along z.
        const auto cols = static_cast<uint32_t>(zs.size());
        std::vector<uint32_t> top, bottom, left, right;
        for (uint32_t x = 0; x < row; ++x) {
          top.push_back(x);
          bottom.push_back((cols - 1) * row + x);
        }
        for (uint32_t z = 0; z < cols; ++z) {
          left.push_back(z * row);
          right.push_back(z * row + row - 1);
        }
        // The terrain's own border meets no neighbour.
        if (z0 > 0) skirt(top, x0, z0, x1, z0);
        if (z1 < res - 1) skirt(bottom, x0, z1, x1, z1);
        if (x0 > 0) skirt(left, x0, z0, x0, z1);
        if (x1 < res - 1) skirt(right, x1, z0, x1, z1);
      }
      // Has to come after the skirts, which name edge vertices by their old indices.
      dropUnused(tile);
      tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

}  // namespace fo
