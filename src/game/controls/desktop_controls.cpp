#include "game/controls/desktop_controls.h"

#include "game/controls/input_control.h"
#include "game/controls/running_movement_fps.h"
#include "platform/input/input.h"

namespace game {

void DesktopControls::onStart() {
  bridge_ = object().getComponent<InputControl>();
  run_ = object().getComponent<RunningMovementFPS>();
}

namespace {

// Each name looked up once per input system, not on every frame's read.
struct Polled {
  fo::input::Button fire{"Fire"}, jump{"Jump"}, crouch{"Crouch"}, zoom{"Zoom"}, reload{"Reload"};
  fo::input::Button leanLeft{"Lean Left"}, leanRight{"Lean Right"}, run{"Run"};
};

}  // namespace

void DesktopControls::onTick() {
  static const Polled b;
  InputControl* in = bridge_.get();
  if (!in) return;
  // Hold buttons: down and up, like an on-screen button's press and release.
  if (b.fire.wentDown()) in->ShootButtonCLicked(true);
  if (b.fire.wentUp()) in->ShootButtonCLicked(false);
  if (b.jump.wentDown()) in->JumpButtonCLicked(true);
  if (b.jump.wentUp()) in->JumpButtonCLicked(false);
  if (b.crouch.wentDown()) {
    in->CrouchButtonCLicked(true);
    in->CHeckForCrouch();
  }
  if (b.crouch.wentUp()) in->CrouchButtonCLicked(false);
  if (b.zoom.wentDown()) {
    in->ZoomButtonCLicked(true);
    in->CHeckForZoom();
  }
  if (b.zoom.wentUp()) in->ZoomButtonCLicked(false);
  // Tap buttons.
  if (b.reload.wentDown()) in->ReloadButtonCLicked();
  if (b.leanLeft.wentDown()) in->LeanButtonCLicked();
  if (b.leanRight.wentDown()) in->LeanRightButtonCLicked();
  if (b.run.wentDown() && run_) run_->IsRuning();
}

}  // namespace game
