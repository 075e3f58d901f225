/*
 * Clears the switcher's listed guns before showing the rack's current one; the order matters,
 * because a held gun that is also in the list would otherwise be switched off again.
 */
#include "game/weapons/enable_just_on_guns.h"

#include "game/controls/input_control.h"
#include "game/weapons/game_play.h"
#include "platform/engine/engine.h"
#include "platform/fps/weapon_rack.h"

namespace game {

void EnableJustOnGuns(InputControl& bridge) {
  game_play* gp = game_play::ins.get();
  if (!gp) return;
  // The walk covers every index a level's list must hold, whatever its length.
  for (size_t i = 0; i < static_cast<size_t>(game_play::kGunListSize) && i < gp->weapon_.size(); ++i)
    if (fo::Object* o = gp->weapon_[i].get()) o->setActive(false);
  fo::WeaponRack* rack = bridge.weaponRack ? bridge.weaponRack.get() : gp->rack();
  // Without a rack the listed guns stay hidden, since they were switched off above.
  if (!rack) return;
  const int slot = rack->currentWeapon;
  if (slot >= 0 && slot < static_cast<int>(rack->weaponOrder.size()))
    if (fo::Object* o = rack->weaponOrder[static_cast<size_t>(slot)].get()) o->setActive(true);
}

}  // namespace game
