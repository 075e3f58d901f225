#pragma once
// A creature that walks to its target point once it has been hit.
#include "platform/engine/type_info.h"

namespace fo {
class ClipPlayer;
}

namespace game {

class dino : public fo::Component {
 public:
  fo::ObjectRef target;         // required: where it walks
  float speed = 0;              // metres per game second
  fo::Ref<fo::ClipPlayer> anim;  // must be set (here or by start) before it walks
  fo::ObjectRef look;           // kept for the scenes; not read
  bool ishit = false;           // walks while set

  static void describe(fo::TypeBuilder<dino>& t);
  void onTick() override;
  // Animation hook (lower case: not the start-up callback): takes the clip
  // player on its own object.
  void start();
  // The gun's hit sets it walking.
  void ApplyDamage(float amount);
};

}  // namespace game
