#pragma once
// Plain triangle geometry passed between platform modules (static colliders
// to the navigation mesh builder, meshes to debug draw).
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace fo {

enum class NavArea : uint8_t {
  Ignore = 0,    // not part of the navigation mesh
  Walkable = 1,  // agents may stand on it
  Obstacle = 2,  // blocks agents (walls, rocks, crates)
};

struct TriangleSoup {
  std::vector<Vec3> vertices;    // world space, metres
  std::vector<uint32_t> indices; // three per triangle
  std::vector<NavArea> areas;    // one per triangle
  void append(const TriangleSoup& other);
  size_t triangleCount() const { return indices.size() / 3; }
};

inline void TriangleSoup::append(const TriangleSoup& other) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (uint32_t i : other.indices) indices.push_back(base + i);
  areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

}  // namespace fo
