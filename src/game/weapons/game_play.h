#pragma once
// The level's guns on the weapon rack: at start the first eleven of the
// level's gun list go on the rack (positions 1 to 11 after the rack's own
// empty hands at 0) and a random one is drawn; the two gun-switch buttons
// cycle through the rack and are locked for a moment after each switch; a
// gun pickup appends to the rack and selects the new gun. The player's keys,
// wheel and pad go through the same switch and the same lock. On the weapon
// rack's object, or beside the player rig: it then drives the rack of the
// input bridge (or the scene's one rack).
#include <vector>

#include "platform/engine/type_info.h"
#include "platform/fps/fps_hooks.h"

namespace fo {
class Button;
class WeaponRack;
}  // namespace fo

namespace game {

class game_play : public fo::Component, public fo::WeaponSwitcher {
 public:
  static constexpr int kStartGuns = 10;         // weapon_ entries 1 .. 10 added by GunAddFunc
  static constexpr int kGunListSize = 31;       // EnableJustOnGuns walks entries 0 .. 30
  static constexpr int kMaxStartPosition = 11;  // gunOnStart is drawn from 0 .. 11
  static constexpr float kSwitchLock = 1.65f;   // seconds the switch buttons stay locked
  static constexpr float kStartUnlock = 1.5f;   // seconds from level start to the first switch

  static inline fo::Ref<game_play> ins;  // the switcher of the running level

  std::vector<fo::ObjectRef> weapon;   // every gun handed to the level, in order; only grows
  std::vector<fo::ObjectRef> weapon_;  // the level's gun objects (scene), at least 31
  float timerss = 0;
  int totalUnlockedGuns = 0;  // guns on the rack beyond the first of the level
  std::vector<fo::Ref<fo::Button>> gunSwitchButton;  // the two switch buttons

  static void describe(fo::TypeBuilder<game_play>& t);
  void onStart() override;

  void Gun_switch();
  void SetGunNumber();
  void Gun_switchOnStart();
  void GunAddFunc();
  void EnableAfterSomeTimerButton();

  // The player's select presses, refused while the switch is locked: the
  // next or previous of the level's guns (positions 1 .. totalUnlockedGuns
  // + 1, round), or the numbered position; never the empty hands at 0.
  void switchBy(int step) override;
  void switchTo(int slot) override;

  // The weapon rack on this object, else the input bridge's, else the
  // scene's (nullptr when there is none).
  fo::WeaponRack* rack() const;
  int gunSwitchPosition() const { return gunSwitch; }
  int startPosition() const { return gunOnStart; }

 private:
  // Selects rack position `position`; a later selection replaces a switch
  // this component started that is still under way.
  void select(int position);
  void setButtons(bool interactable);
  void switchToPosition(int position);  // select, then lock as Gun_switch does

  int gunSwitch = 1;   // rack position last chosen by the switch buttons
  int gunOnStart = 3;  // random rack position for Gun_switchOnStart
  bool locked_ = true;  // as the switch buttons: from the start until the unlock
};

}  // namespace game
