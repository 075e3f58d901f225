#include "game/weapons/game_play.h"

#include "game/controls/input_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/fps/weapon_rack.h"
#include "platform/ui/button.h"

namespace game {

void game_play::describe(fo::TypeBuilder<game_play>& t) {
  t.name("game_play")
      .field("weapon", &game_play::weapon)
      .field("weapon_", &game_play::weapon_)
      .field("timerss", &game_play::timerss)
      .field("totalUnlockedGuns", &game_play::totalUnlockedGuns)
      .field("gunSwitchButton", &game_play::gunSwitchButton)
      .op("Gun_switch", &game_play::Gun_switch)
      .op("SetGunNumber", &game_play::SetGunNumber)
      .op("Gun_switchOnStart", &game_play::Gun_switchOnStart)
      .op("GunAddFunc", &game_play::GunAddFunc)
      .op("EnableAfterSomeTimerButton", &game_play::EnableAfterSomeTimerButton)
      .needs(fo::need<fo::WeaponRack>("the rack the level's guns go on").inScene());
}

fo::WeaponRack* game_play::rack() const {
  if (auto* r = object().getComponent<fo::WeaponRack>()) return r;
  if (InputControl* in = InputControl::ins.get(); in && in->weaponRack) return in->weaponRack.get();
  return engine().findComponent<fo::WeaponRack>(true);
}

void game_play::onStart() {
  ins = this;
  gunOnStart = fo::random().range(0, kMaxStartPosition);
  if (static_cast<int>(weapon_.size()) < kGunListSize)
    fo::log::error("game_play at ", object().path(), ": weapon_ holds ", weapon_.size(), " guns, fewer than ",
                   kGunListSize, "; the missing entries are skipped");

  // Guns laid out elsewhere in the scene are carried by the rack's object,
  // so they follow the view like the guns placed under it.
  fo::WeaponRack* r = rack();
  if (r)
    for (const fo::ObjectRef& g : weapon_)
      if (fo::Object* o = g.get(); o && o->parent() != &r->object()) o->setParent(&r->object(), false);

  // 1. Every gun of the level is handed to it, the first one twice.
  weapon.insert(weapon.end(), weapon_.begin(), weapon_.end());
  if (!weapon_.empty()) weapon.push_back(weapon_[0]);

  // 2. The first gun takes rack position 1, after the rack's own empty hands.
  if (r && !weapon_.empty()) r->weaponOrder.push_back(weapon_[0]);
  GunAddFunc();
  select(1);

  // 3. A random start: a draw past the last added gun wraps to position 1.
  gunSwitch = fo::random().range(0, static_cast<int>(weapon_.size()));
  Gun_switch();
  // The start unlock comes before the switch's own lock runs out.
  schedule("EnableAfterSomeTimerButton", kStartUnlock);
}

void game_play::GunAddFunc() {
  fo::WeaponRack* r = rack();
  for (int i = 1; i <= kStartGuns; ++i) {
    if (i >= static_cast<int>(weapon_.size())) break;
    weapon.push_back(weapon_[static_cast<size_t>(i)]);
    if (r) r->weaponOrder.push_back(weapon_[static_cast<size_t>(i)]);
    ++totalUnlockedGuns;
  }
}

void game_play::Gun_switch() { switchToPosition(gunSwitch > totalUnlockedGuns ? 1 : gunSwitch + 1); }

void game_play::switchToPosition(int position) {
  gunSwitch = position;
  select(gunSwitch);
  setButtons(false);
  schedule("EnableAfterSomeTimerButton", kSwitchLock);
}

void game_play::switchBy(int step) {
  if (locked_) return;
  if (step > 0) Gun_switch();
  else if (step < 0) switchToPosition(gunSwitch <= 1 ? totalUnlockedGuns + 1 : gunSwitch - 1);
}

void game_play::switchTo(int slot) {
  const fo::WeaponRack* r = rack();
  if (locked_ || slot < 1 || slot > totalUnlockedGuns + 1 || (r && r->currentWeapon == slot)) return;
  switchToPosition(slot);
}

void game_play::SetGunNumber() { select(totalUnlockedGuns + 1); }

void game_play::Gun_switchOnStart() { select(gunOnStart); }

void game_play::EnableAfterSomeTimerButton() { setButtons(true); }

void game_play::select(int position) {
  fo::WeaponRack* r = rack();
  if (!r) return;
  if (isRoutineRunning("SelectWeapon")) {
    stopRoutine("SelectWeapon");
    r->switching = false;
  }
  r->selectWeapon(*this, position);
}

void game_play::setButtons(bool interactable) {
  locked_ = !interactable;
  for (const fo::Ref<fo::Button>& b : gunSwitchButton)
    if (b) b->setInteractable(interactable);
}

}  // namespace game
