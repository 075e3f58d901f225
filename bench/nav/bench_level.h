#pragma once
// A 512 m x 512 m rolling terrain with 200 rocks and crates, and a mesh
// built from it once per run (kept in a cache under the temp dir, so reruns
// start quickly).
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "../../tests/nav/nav_fixtures.h"  // the box shape the tests use
#include "platform/engine/geometry.h"
#include "platform/nav/nav_cache.h"
#include "platform/nav/nav_mesh.h"

namespace fo::bench {

constexpr float kHalf = 256;  // metres from the centre to each edge

inline float groundHeight(float x, float z) {
  return 3.0f * std::sin(x * 0.02f) * std::cos(z * 0.017f) + 1.5f * std::sin(x * 0.071f + 1) * std::sin(z * 0.063f);
}

inline TriangleSoup terrainWithBoxes() {
  TriangleSoup s;
  constexpr int kCells = 256;  // 2 m quads
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> bump(-0.1f, 0.1f);
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float wx = -kHalf + 2.0f * static_cast<float>(x), wz = -kHalf + 2.0f * static_cast<float>(z);
      s.vertices.push_back({wx, groundHeight(wx, wz) + bump(rng), wz});
    }
  for (uint32_t z = 0; z < kCells; ++z)
    for (uint32_t x = 0; x < kCells; ++x) {
      const uint32_t a = z * (kCells + 1) + x, b = a + kCells + 1;
      s.indices.insert(s.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
      s.areas.insert(s.areas.end(), 2, NavArea::Walkable);
    }
  std::uniform_real_distribution<float> where(-kHalf + 10, kHalf - 10), size(0.75f, 3.0f), tall(1.0f, 4.0f);
  for (int i = 0; i < 200; ++i) {
    const float cx = where(rng), cz = where(rng), hx = size(rng), hz = size(rng);
    const float base = groundHeight(cx, cz) - 0.5f;
    test::addBox(s, {cx - hx, base, cz - hz}, {cx + hx, base + 0.5f + tall(rng), cz + hz});
  }
  return s;
}

inline std::filesystem::path benchCacheDir() { return std::filesystem::temp_directory_path() / "fo_nav_bench"; }

inline std::shared_ptr<const NavMesh> levelMesh() {
  static const std::shared_ptr<const NavMesh> mesh = [] {
    NavBuildOptions o;
    o.cacheDir = benchCacheDir();
    return std::shared_ptr<const NavMesh>(loadOrBuildNavMesh(terrainWithBoxes(), {}, o));
  }();
  return mesh;
}

// `count` points on the mesh, the same for every caller with the same seed.
inline std::vector<Vec3> pointsOnMesh(const NavMesh& mesh, size_t count, unsigned seed, float range = kHalf - 20) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-range, range);
  std::vector<Vec3> out;
  while (out.size() < count) {
    const float x = d(rng), z = d(rng);
    Vec3 p;
    if (mesh.sampleNearest({x, groundHeight(x, z), z}, {1, 4, 1}, p)) out.push_back(p);
  }
  return out;
}

}  // namespace fo::bench
