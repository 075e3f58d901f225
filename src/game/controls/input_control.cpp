#include "game/controls/input_control.h"

#include <algorithm>
#include <cmath>

#include "game/controls/running_movement_fps.h"
#include "game/flow/gamecontroller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/input/input.h"
#include "platform/input/pad_stick.h"
#include "platform/ui/touch_field.h"

namespace game {

fo::Ref<InputControl> InputControl::ins;

void InputControl::describe(fo::TypeBuilder<InputControl>& t) {
  t.name("InputControl")
      .field("weaponRack", &InputControl::weaponRack)
      .field("touchField", &InputControl::touchField)
      .field("jumpAudio", &InputControl::jumpAudio)
      .field("leanAudio", &InputControl::leanAudio)
      .field("crouchAudio", &InputControl::crouchAudio)
      .field("rightButton", &InputControl::rightButton)
      .field("leftButton", &InputControl::leftButton)
      .field("crouchssHold", &InputControl::crouchssHold)
      .field("zoomObjects", &InputControl::zoomObjects)
      .field("deadzone", &InputControl::deadzone)
      .field("speed", &InputControl::speed)
      .op("ShootButtonCLicked", &InputControl::ShootButtonCLicked)
      .op("ReloadButtonCLicked", &InputControl::ReloadButtonCLicked)
      .op("reloadFalser", &InputControl::reloadFalser)
      .op("JumpButtonCLicked", &InputControl::JumpButtonCLicked)
      .op("UnJUmp", &InputControl::UnJUmp)
      .op("CrouchButtonCLicked", &InputControl::CrouchButtonCLicked)
      .op("CHeckForCrouch", &InputControl::CHeckForCrouch)
      .op("ZoomButtonCLicked", &InputControl::ZoomButtonCLicked)
      .op("CHeckForZoom", &InputControl::CHeckForZoom)
      .op("LeanButtonCLicked", &InputControl::LeanButtonCLicked)
      .op("LeanRightButtonCLicked", &InputControl::LeanRightButtonCLicked)
      .op("UseButtonCLicked", &InputControl::UseButtonCLicked)
      .op("SprintFunction", &InputControl::SprintFunction)
      .op("SprintFunctionality", &InputControl::SprintFunctionality)
      .op("CompleteDisableCOntrols", &InputControl::CompleteDisableCOntrols)
      .op("EnableJustOnGuns", &InputControl::EnableJustOnGuns);
}

void InputControl::EnableJustOnGuns() {
  if (enableJustOnGunsWork) enableJustOnGunsWork(*this);
}

void InputControl::onStart() {
  ins = this;
  player_ = object().getComponent<fo::PlayerController>();
}

namespace {
void play(const fo::Ref<fo::AudioSource>& s) {
  if (s) s->play();
}
void setAll(const std::vector<fo::ObjectRef>& objs, bool on) {
  for (const fo::ObjectRef& o : objs)
    if (o) o->setActive(on);
}
}  // namespace

// --- Handlers

// A press shorter than a frame would reach no gun: the press stays held
// through one whole frame of ticks after the one it came in, and a release
// before that waits for the late tick that ends it.
void InputControl::ShootButtonCLicked(bool isFire) {
  const uint64_t frame = engine().time().frameCount;
  releaseDue_ = !isFire && fireHold && frame < firePressFrame_ + 2;
  if (releaseDue_) return;
  fireHold = isFire && !reloadPress;
  if (fireHold) firePressFrame_ = frame;
}

void InputControl::onLateTick() {
  if (!releaseDue_ || engine().time().frameCount <= firePressFrame_) return;
  releaseDue_ = false;
  fireHold = false;
}

void InputControl::ReloadButtonCLicked() {
  reloadPress = !reloadPress;
  schedule("reloadFalser", 2.6f);
}

void InputControl::reloadFalser() { reloadPress = false; }

void InputControl::JumpButtonCLicked(bool isJump) {
  jumpHold = jumpPress = isJump;
  schedule("UnJUmp", 0.1f);
  play(jumpAudio);
}

void InputControl::UnJUmp() { jumpHold = jumpPress = false; }

void InputControl::CrouchButtonCLicked(bool isCrouch) {
  crouchHold = isCrouch;
  play(crouchAudio);
}

// The indicators follow the number of taps, not the held flags.
void InputControl::CHeckForCrouch() { setAll(crouchssHold, ++oncerrr % 2 == 1); }

void InputControl::ZoomButtonCLicked(bool isZoom) { zoomHold = isZoom; }

void InputControl::CHeckForZoom() { setAll(zoomObjects, ++zoomOncer % 2 == 1); }

void InputControl::LeanButtonCLicked() {
  leanRightHold = false;
  leanLeftHold = !leanLeftHold;
  play(leanAudio);
  setAll(rightButton, false);
  setAll(leftButton, leanLeftHold);
}

void InputControl::LeanRightButtonCLicked() {
  leanLeftHold = false;
  leanRightHold = !leanRightHold;
  play(leanAudio);
  setAll(rightButton, leanRightHold);
  setAll(leftButton, false);
}

// Whatever reads "Use" (the lever, the player's use) hears the on-screen
// button as it hears the key and the pad.
void InputControl::UseButtonCLicked(bool isUse) { fo::input::pressButton("Use", isUse); }

void InputControl::SprintFunction() { sprintHold = true; }
void InputControl::SprintFunctionality() { sprintHold = true; }

void InputControl::CompleteDisableCOntrols() {
  if (!gamecontroller::instance || !gamecontroller::instance->iswin) return;
  jumpHold = jumpPress = fireHold = reloadPress = crouchHold = false;
  sprintHold = zoomHold = leanLeftHold = leanRightHold = false;
  moveX = moveY = 0;
}

namespace {

// The buttons and axes polled each frame, each name looked up once per input system.
struct Polled {
  fo::input::Axis joystickX{"Joystick Move X"}, joystickY{"Joystick Move Y"};
  fo::input::Axis padX{"Pad Move X"}, padY{"Pad Move Y"}, wheel{"Mouse Scroll Wheel"};
  fo::input::Button left{"Left"}, right{"Right"}, forward{"Forward"}, back{"Back"};
  fo::input::Button fireMode{"Fire Mode"}, prone{"Prone"}, sprint{"Sprint"}, use{"Use"};
  fo::input::Button holster{"Holster Weapon"}, drop{"Drop Weapon"}, bulletTime{"Bullet Time"};
  fo::input::Button moveObject{"Move Object"}, throwObject{"Throw Object"}, help{"Help"};
  fo::input::Button pause{"Pause"}, restart{"Restart"}, exit{"Exit"};
  fo::input::Button selectNext{"Select Next Weapon"}, selectPrevious{"Select Previous Weapon"};
  fo::input::Button select[10]{
      fo::input::Button{"Select Weapon 1"}, fo::input::Button{"Select Weapon 2"},
      fo::input::Button{"Select Weapon 3"}, fo::input::Button{"Select Weapon 4"},
      fo::input::Button{"Select Weapon 5"}, fo::input::Button{"Select Weapon 6"},
      fo::input::Button{"Select Weapon 7"}, fo::input::Button{"Select Weapon 8"},
      fo::input::Button{"Select Weapon 9"}, fo::input::Button{"Select Weapon 0"}};
};

const Polled& polled() {
  static const Polled buttons;
  return buttons;
}

}  // namespace

// --- Frame tick

void InputControl::onTick() {
  CompleteDisableCOntrols();
  if (!player_ || player_->restarting) {
    fireHold = false;
    return;
  }
  pollMovement();
  lookX = touchField ? touchField->delta().x * speed : 0;
  lookY = touchField ? touchField->delta().y * speed : 0;
  mouseWheel = polled().wheel.value();
  pollButtons();
}

void InputControl::pollMovement() {
  const Polled& b = polled();
  leftHold = b.left.held();
  rightHold = b.right.held();
  forwardHold = b.forward.held();
  backHold = b.back.held();
  moveXButton = leftHold == rightHold ? 0.0f : leftHold ? -1.0f : 1.0f;
  moveYButton = forwardHold == backHold ? 0.0f : forwardHold ? 1.0f : -1.0f;

  moveInput = {b.joystickX.value(), b.joystickY.value()};
  // A dead zone of 1 or more would divide by zero below: the stick stays dead.
  const float dz = std::clamp(deadzone, 0.0f, 0.999f);
  const float len = glm::length(moveInput);
  if (len < dz || len <= 0) {
    moveInput = {0, 0};
  } else {
    // Rescaled past the dead zone so that full deflection gives length 2.
    moveInput = moveInput / len * (2 * (len - dz) / (1 - dz));
    RunningMovementFPS::isRunning = false;
  }
  // The pad's move stick is analog: a light push walks slowly, the edge
  // walks as fast as the keys.
  const fo::Vec2 pad = fo::input::stick(b.padX, b.padY);
  if (pad != fo::Vec2{0, 0}) RunningMovementFPS::isRunning = false;
  moveX = moveXButton + moveInput.x + pad.x;
  moveY = moveYButton + moveInput.y + pad.y;
}

void InputControl::pollButtons() {
  const Polled& b = polled();
  // The gun reads this press in its physics tick, and a frame may have no
  // physics step (a fast display): the press lasts until a step has run.
  const fo::TimeState& time = engine().time();
  if (b.fireMode.wentDown()) {
    fireModePress = true;
    fireModePressAt_ = time.fixedTime;
  } else if (time.fixedTime > fireModePressAt_) {
    fireModePress = false;
  }
  proneHold = b.prone.held();
  sprintHold = b.sprint.held();
  useHold = b.use.held();
  holsterPress = b.holster.wentDown();
  dropPress = b.drop.wentDown();
  bulletTimePress = b.bulletTime.wentDown();
  moveHold = b.moveObject.held();
  movePress = b.moveObject.wentDown();
  throwHold = b.throwObject.held();
  helpPress = b.help.wentDown();
  pausePress = b.pause.wentDown();
  restartHold = b.restart.held();
  exitHold = b.exit.held();
  selectNextPress = b.selectNext.wentDown();
  selectPrevPress = b.selectPrevious.wentDown();
  bool* select[] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press, &selectWeap4Press,
                    &selectWeap5Press, &selectWeap6Press, &selectWeap7Press, &selectWeap8Press,
                    &selectWeap9Press, &selectWeap0Press};
  for (int i = 0; i < 10; ++i) *select[i] = b.select[i].wentDown();
}

}  // namespace game
