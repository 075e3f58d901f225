#pragma once
namespace game {
// Registers game_play, PickWeaponFromGround, RandomEnableGunForPickUp,
// RandomGunsOnOff and EnableGunsAfterSOmeTime by name.
void registerLoadoutComponents();
}  // namespace game
