#pragma once
// The input bridge: on-screen button handlers and the once-a-frame poll of
// the joystick, the touch look field and the named input buttons turn into
// the flags and axes of fo::PlayerIntent, which the package and the gun read
// on their own ticks. One per level, on the player object.
#include <cstdint>
#include <vector>

#include "platform/engine/type_info.h"
#include "platform/fps/player_intent.h"

namespace fo {
class AudioSource;
class PlayerController;
class TouchField;
class WeaponRack;
}  // namespace fo

namespace game {

class InputControl : public fo::PlayerIntent {
 public:
  static fo::Ref<InputControl> ins;  // the bridge of the current level

  fo::Ref<fo::WeaponRack> weaponRack;  // optional
  fo::Ref<fo::TouchField> touchField;  // optional: no touch look without it
  fo::Ref<fo::AudioSource> jumpAudio, leanAudio, crouchAudio;  // optional button sounds
  std::vector<fo::ObjectRef> rightButton, leftButton;  // lean highlights, 2 each
  std::vector<fo::ObjectRef> crouchssHold;             // crouch indicators
  std::vector<fo::ObjectRef> zoomObjects;              // zoom indicators
  float deadzone = 0.25f;  // move joystick, joystick units 0..1 (< 1)
  float speed = 0.2f;      // look units per touch pixel

  static void describe(fo::TypeBuilder<InputControl>& t);
  void onStart() override;
  void onTick() override;
  void onLateTick() override;  // ends a fire press released early

  // On-screen button handlers.
  void ShootButtonCLicked(bool isFire);
  void ReloadButtonCLicked();
  void reloadFalser();
  void JumpButtonCLicked(bool isJump);
  void UnJUmp();
  void CrouchButtonCLicked(bool isCrouch);
  void CHeckForCrouch();
  void ZoomButtonCLicked(bool isZoom);
  void CHeckForZoom();
  void LeanButtonCLicked();
  void LeanRightButtonCLicked();
  void UseButtonCLicked(bool isUse);  // the on-screen twin of the "Use" button
  void SprintFunction();
  void SprintFunctionality();
  void CompleteDisableCOntrols();
  // Leaves only the gun in hand active among the level's guns. The list of
  // those guns belongs to the level's gun switcher, which hands in the
  // work when it is registered; without it this does nothing.
  void EnableJustOnGuns();
  static inline void (*enableJustOnGunsWork)(InputControl&) = nullptr;

  fo::Vec2 moveInputValue() const { return moveInput; }

 private:
  void pollMovement();
  void pollButtons();

  fo::Ref<fo::PlayerController> player_;
  fo::Vec2 moveInput{0, 0};
  int oncerrr = 0;
  int zoomOncer = 0;
  uint64_t firePressFrame_ = 0;  // the frame fire last went down in
  bool releaseDue_ = false;      // fire was let go before the gun could read it
  double fireModePressAt_ = 0;   // physics time when "Fire Mode" last went down
};

}  // namespace game
