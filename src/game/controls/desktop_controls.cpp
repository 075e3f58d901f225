#include "game/controls/desktop_controls.h"

#include "game/controls/input_control.h"
#include "game/controls/running_movement_fps.h"
#include "platform/input/input.h"

namespace game {

void DesktopControls::onStart() {
  bridge_ = object().getComponent<InputControl>();
  run_ = object().getComponent<RunningMovementFPS>();
}

void DesktopControls::onTick() {
  using fo::input::wentDown;
  using fo::input::wentUp;
  InputControl* in = bridge_.get();
  if (!in) return;
  // Hold buttons: down and up, like an on-screen button's press and release.
  if (wentDown("Fire")) in->ShootButtonCLicked(true);
  if (wentUp("Fire")) in->ShootButtonCLicked(false);
  if (wentDown("Jump")) in->JumpButtonCLicked(true);
  if (wentUp("Jump")) in->JumpButtonCLicked(false);
  if (wentDown("Crouch")) {
    in->CrouchButtonCLicked(true);
    in->CHeckForCrouch();
  }
  if (wentUp("Crouch")) in->CrouchButtonCLicked(false);
  if (wentDown("Zoom")) {
    in->ZoomButtonCLicked(true);
    in->CHeckForZoom();
  }
  if (wentUp("Zoom")) in->ZoomButtonCLicked(false);
  // Tap buttons.
  if (wentDown("Reload")) in->ReloadButtonCLicked();
  if (wentDown("Lean Left")) in->LeanButtonCLicked();
  if (wentDown("Lean Right")) in->LeanRightButtonCLicked();
  if (wentDown("Run") && run_) run_->IsRuning();
}

}  // namespace game
