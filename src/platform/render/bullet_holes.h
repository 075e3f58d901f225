#pragma once
// The bullet holes shots leave on walls, rocks and the ground: small dark
// marks lying on the surface, kept in a ring of `capacity` so a long fight
// costs no more than a short one (the oldest hole is reused). The renderer
// draws every hole of a scene in one batch.
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

struct BulletHole {
  Vec3 position;  // world space, on the surface
  Vec3 normal;    // unit, out of the surface
  float spin;     // radians about the normal, so holes do not all line up
};

class BulletHoles : public Component {
 public:
  int capacity = 64;   // holes kept at once at full quality (the graphics quality keeps its share), >= 1
  float size = 0.09f;  // metres across
  Color color{0.04f, 0.035f, 0.03f, 0.85f};

  static void describe(TypeBuilder<BulletHoles>& t);
  void onEnable() override;
  void onDisable() override;
  ~BulletHoles() override;

  // Marks the surface at `point` (world space) facing `normal`; once
  // `capacity` holes are out, the oldest one moves here.
  void add(Vec3 point, Vec3 normal);
  void clear();
  const std::vector<BulletHole>& holes() const { return holes_; }

  // The first live one in `engine`, or nullptr.
  static BulletHoles* of(const Engine& engine);

 private:
  template <class> friend class LiveList;
  int liveIndex_ = -1;
  std::vector<BulletHole> holes_;
  size_t oldest_ = 0;  // the slot the next hole takes once the ring is full
  unsigned added_ = 0; // holes made so far, for their spin
};

}  // namespace fo
