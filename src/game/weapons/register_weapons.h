#pragma once
namespace game {
// Registers the gun, the scope and zoom, the gun switcher and the pickup
// components by name for scene and template files: WeaponBehavior,
// ZoomSetOnGun, ScopePositionsForGuns, ZoomSliderEnabled, SliderZoom,
// Zoomhold, SliderButton, game_play, PickWeaponFromGround,
// RandomEnableGunForPickUp, RandomGunsOnOff, EnableGunsAfterSOmeTime; and
// hands the input bridge the work of EnableJustOnGuns.
void registerWeaponsComponents();
}  // namespace game
