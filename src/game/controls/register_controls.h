#pragma once
namespace game {
// Registers InputControl, DesktopControls, PlayerLevelLink, RunningMovementFPS,
// ButtonCustomisation, CameraKick, CameraController and CameraShake by name.
void registerControlsComponents();
}  // namespace game
