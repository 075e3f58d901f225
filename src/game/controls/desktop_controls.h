#pragma once
// Keyboard, mouse and pad drive the same handlers as the on-screen buttons:
// each named button's press and release calls the handler its on-screen
// twin is bound to, so a desktop player and a touch player go through one
// bridge. On the player object, next to the InputControl.
#include "platform/engine/type_info.h"

namespace game {

class InputControl;
class RunningMovementFPS;

class DesktopControls : public fo::Component {
 public:
  static void describe(fo::TypeBuilder<DesktopControls>& t) { t.name("DesktopControls"); }
  void onStart() override;
  void onTick() override;

 private:
  fo::Ref<InputControl> bridge_;
  fo::Ref<RunningMovementFPS> run_;
};

}  // namespace game
