#pragma once
// A built navigation mesh and the queries the game asks of it. Queries are
// not thread-safe: they share one search buffer per mesh.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/math.h"
#include "platform/nav/nav_settings.h"

namespace fo {

class NavMesh {
 public:
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from world-space triangles: Walkable ones form the surface,
  // Obstacle ones block it, Ignore ones are skipped. nullptr when nothing
  // walkable remains or the mesh cannot hold the tiles (logged).
  static std::unique_ptr<NavMesh> build(const TriangleSoup& soup, const NavMeshSettings& settings,
                                        const NavBuildOptions& options = {});

  // The tiles as bytes, and back; fromBytes returns nullptr on any damage.
  std::vector<uint8_t> toBytes() const;
  static std::unique_ptr<NavMesh> fromBytes(std::span<const uint8_t> bytes);

  // The nearest point on the mesh within the box p +- halfExtent; false
  // (and `out` untouched) when the box holds no polygon.
  bool sampleNearest(Vec3 p, Vec3 halfExtent, Vec3& out) const;
  // The corners of the shortest path from a to b (both snapped within
  // halfExtent), start and end included. False when either end is off the
  // mesh or no path joins them; a partial path ends where it got closest.
  bool findPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners, Vec3 halfExtent = {1, 2, 1}) const;
  // True when the straight walk along the mesh surface from a to b is
  // blocked by a mesh edge; `hit` (optional) gets where. False when clear
  // or when a is off the mesh.
  bool raycast(Vec3 a, Vec3 b, Vec3* hit = nullptr) const;

  int tileCount() const;
  int polygonCount() const;

  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace fo
