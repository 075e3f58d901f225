#pragma once
// A lever the player pulls with the "Use" button (key, pad or the on-screen
// prompt) while it is on screen and he stands close; it wakes its statue
// once and never again.
#include "platform/engine/type_info.h"
#include "platform/input/input.h"

namespace fo {
class Animator;
}

namespace game {

class LeverLogic : public fo::Component {
 public:
  fo::Ref<fo::Animator> StatueAnimatorToEnable;  // required
  fo::Ref<fo::Animator> LeverAnimator;           // required
  fo::ObjectRef Player;                          // required: whose distance counts
  float Distance = 3;                            // metres; the prompt shows nearer than this
  fo::ObjectRef PopUp;                           // required: the prompt, shown by activating it
  bool canActivate = false;
  bool finish = false;

  static void describe(fo::TypeBuilder<LeverLogic>& t);
  void onBecameVisible() override;
  void onBecameInvisible() override;
  void onTriggerStay(fo::Collider& other) override;
  void onTriggerExit(fo::Collider& other) override;
  void onLateTick() override;

  void Activate();

 private:
  void showPrompt(bool on);

  fo::input::Button use_{"Use"};
};

}  // namespace game
