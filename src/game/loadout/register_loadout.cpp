/*
 * Adds the loadout component types to the registry and gives the input control its link to the
 * guns.
 */
#include "game/loadout/register_loadout.h"

#include "game/controls/input_control.h"
#include "game/loadout/enable_just_on_guns.h"
#include "game/loadout/game_play.h"
#include "game/loadout/pickups.h"

namespace game {

void registerLoadoutComponents() {
  fo::ComponentRegistry::add<game_play>();
  fo::ComponentRegistry::add<PickWeaponFromGround>();
  fo::ComponentRegistry::add<RandomEnableGunForPickUp>();
  fo::ComponentRegistry::add<RandomGunsOnOff>();
  fo::ComponentRegistry::add<EnableGunsAfterSOmeTime>();
  // Stored as a function pointer, so InputControl can call loadout code through it.
  InputControl::enableJustOnGunsWork = &EnableJustOnGuns;
}

}  // namespace game
