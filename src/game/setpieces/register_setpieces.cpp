/*
 * Adds ten component types, the hunt level among them, to the component registry in a single call.
 */
#include "game/setpieces/register_setpieces.h"

#include "game/setpieces/bullet_time.h"
#include "game/setpieces/camera_bullet.h"
#include "game/setpieces/dino.h"
#include "game/setpieces/hunt_level.h"
#include "game/setpieces/stag_ai.h"
#include "game/setpieces/vehicles.h"

namespace game {

void registerSetpiecesComponents() {
  fo::ComponentRegistry::add<stopCam>();
  fo::ComponentRegistry::add<Breaks>();
  fo::ComponentRegistry::add<breakone>();
  fo::ComponentRegistry::add<ActionCameraBullet>();
  fo::ComponentRegistry::add<destroy>();
  fo::ComponentRegistry::add<stag_AI>();
  // ArmedVehicle is abstract and has no entry of its own; the two vehicles built on it are added
  // instead.
  fo::ComponentRegistry::add<TankCOntroller>();
  fo::ComponentRegistry::add<HelicopterController>();
  fo::ComponentRegistry::add<dino>();
  fo::ComponentRegistry::add<HuntLevel>();
}

}  // namespace game
