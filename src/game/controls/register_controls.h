#pragma once
namespace game {
// Registers InputControl, DesktopControls, PlayerLevelLink, RunningMovementFPS,
// ButtonCustomisation, CameraKick, CameraController, CameraShake and
// ShotIndicatorLink by name.
void registerControlsComponents();
}  // namespace game
