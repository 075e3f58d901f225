#pragma once
// Small level geometry for the navigation tests: a flat field with boxes.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "support/log_catcher.h"

namespace fo::test {

// A flat square of `half` metres each way around the origin at height y.
inline TriangleSoup field(float half, float y = 0) {
  TriangleSoup s;
  s.vertices = {{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}};
  s.indices = {0, 1, 2, 0, 2, 3};  // wound so the normal points up
  s.areas = {NavArea::Walkable, NavArea::Walkable};
  return s;
}

// A closed box from lo to hi.
inline void addBox(TriangleSoup& s, Vec3 lo, Vec3 hi, NavArea area = NavArea::Obstacle) {
  const auto base = static_cast<uint32_t>(s.vertices.size());
  for (int i = 0; i < 8; ++i)
    s.vertices.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
  const uint32_t quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& q : quads) {
    s.indices.insert(s.indices.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
    s.areas.insert(s.areas.end(), 2, area);
  }
}

// A 30 m field split by a wall across z = 0 from x = -6 to 6.
inline TriangleSoup walledField() {
  TriangleSoup s = field(15);
  addBox(s, {-6, 0, -0.5f}, {6, 2, 0.5f});
  return s;
}


// A fresh folder under the system temp dir, removed afterwards.
class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("fo_nav_" + name + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

}  // namespace fo::test
