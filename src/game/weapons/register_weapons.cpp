#include "game/weapons/register_weapons.h"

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
}

}  // namespace game
