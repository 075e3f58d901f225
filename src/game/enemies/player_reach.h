#pragma once
// Where the player can be met by a ray: the bounding spheres of the colliders
// on objects tagged "Player" (the player and its body), read from their
// transforms at each call. A soldier's sight asks it first, so a soldier who
// does not see the player and whose sight line passes nowhere near him keeps
// his answer without a cast: that cast could only have said "not seen" again.
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/physics/collider.h"

namespace fo {
class Engine;
}

namespace game {

class PlayerReach {
 public:
  // The tagged colliders are gathered once per scene of `engine` (the player
  // and its body are scene objects).
  static PlayerReach& of(fo::Engine& engine);

  // False only when a ray from `origin` along unit `dir` passes clear of
  // every one of them; a shape without a simple bound (mesh, terrain) is
  // always near.
  bool nearRay(fo::Vec3 origin, fo::Vec3 dir) const;

 private:
  const fo::Engine* engine_ = nullptr;
  int sceneId_ = 0;
  std::vector<fo::Ref<fo::Collider>> colliders_;
};

}  // namespace game
