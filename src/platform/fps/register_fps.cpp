#include "platform/fps/register_fps.h"

#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"

namespace fo {

void registerFpsComponents() {
  ComponentRegistry::add<PlayerController>();
  ComponentRegistry::add<Walker>();
  ComponentRegistry::add<WaterVolume>();
  ComponentRegistry::add<LookController>();
  ComponentRegistry::add<WeaponRack>();
  ComponentRegistry::add<SightController>();
}

}  // namespace fo
