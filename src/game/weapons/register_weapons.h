#pragma once
namespace game {
// Registers the gun and the scope and zoom components by name for scene and
// template files: WeaponBehavior, ZoomSetOnGun, ScopePositionsForGuns,
// ZoomSliderEnabled, SliderZoom, Zoomhold, SliderButton.
void registerWeaponsComponents();
}  // namespace game
