/*
 * Adds the package's component classes to ComponentRegistry, one call per type, so the types named
 * here are the ones this function makes available. It holds no state of its own.
 */
#include "platform/fps/register_fps.h"

#include "platform/fps/ammo_display.h"
#include "platform/fps/character_receiver.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/explosive_receiver.h"
#include "platform/fps/head_bob.h"
#include "platform/fps/impact_effects.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/prop_receivers.h"
#include "platform/fps/shell_ejector.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/sway_controller.h"
#include "platform/fps/tracer.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"

namespace fo {

// A new component needs its header included above and its own add line here. PlayerIntent is not
// in the list, being the base that the game's input bridge derives from.
void registerFpsComponents() {
  ComponentRegistry::add<PlayerController>();
  ComponentRegistry::add<Walker>();
  ComponentRegistry::add<WaterVolume>();
  ComponentRegistry::add<LookController>();
  ComponentRegistry::add<WeaponRack>();
  ComponentRegistry::add<SightController>();
  ComponentRegistry::add<SwayController>();
  ComponentRegistry::add<HeadBob>();
  ComponentRegistry::add<AmmoDisplay>();
  ComponentRegistry::add<ShellEjector>();
  ComponentRegistry::add<ImpactEffects>();
  ComponentRegistry::add<Tracer>();
  // The concrete receivers are added one by one; their shared base DamageReceiver is not added
  // here.
  ComponentRegistry::add<BreakableReceiver>();
  ComponentRegistry::add<FallingObjectReceiver>();
  ComponentRegistry::add<CharacterDamageReceiver>();
  ComponentRegistry::add<ExplosiveReceiver>();
  ComponentRegistry::add<MineReceiver>();
  ComponentRegistry::add<DamageIndicator>();
}

}  // namespace fo
