#pragma once
namespace game {
// Registers the bullet-time pieces (stopCam, Breaks, breakone,
// ActionCameraBullet, destroy) and the animals and vehicles (stag_AI,
// TankCOntroller, HelicopterController, dino) by name.
void registerSetpiecesComponents();
}  // namespace game
