/*
 * Makes the weapon components known to the engine's registry and plugs one free function into the
 * input bridge. It has to run before a scene or template that uses these components is loaded,
 * since such files refer to them by name.
 */
#include "game/weapons/register_weapons.h"

#include "game/controls/input_control.h"
#include "game/weapons/enable_just_on_guns.h"
#include "game/weapons/game_play.h"
#include "game/weapons/pickups.h"
#include "game/weapons/scope_positions_for_guns.h"
#include "game/weapons/slider_button.h"
#include "game/weapons/slider_zoom.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/zoom_set_on_gun.h"
#include "game/weapons/zoom_slider_enabled.h"
#include "game/weapons/zoomhold.h"

namespace game {

void registerWeaponsComponents() {
  fo::ComponentRegistry::add<WeaponBehavior>();
  fo::ComponentRegistry::add<ZoomSetOnGun>();
  fo::ComponentRegistry::add<ScopePositionsForGuns>();
  fo::ComponentRegistry::add<ZoomSliderEnabled>();
  fo::ComponentRegistry::add<SliderZoom>();
  fo::ComponentRegistry::add<Zoomhold>();
  fo::ComponentRegistry::add<SliderButton>();
  fo::ComponentRegistry::add<game_play>();
  fo::ComponentRegistry::add<PickWeaponFromGround>();
  fo::ComponentRegistry::add<RandomEnableGunForPickUp>();
  fo::ComponentRegistry::add<RandomGunsOnOff>();
  fo::ComponentRegistry::add<EnableGunsAfterSOmeTime>();
  // Handing over a function pointer lets the input bridge reach the gun list without depending on
  // the switcher's header.
  InputControl::enableJustOnGunsWork = &EnableJustOnGuns;
}

}  // namespace game
