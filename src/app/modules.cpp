/*
 * Gathers the registration calls of the platform and game modules into one function, which has to
 * run before a scene file's components can be created by name.
 */
#include "app/modules.h"

#include "game/ads/register.h"
#include "game/controls/register_controls.h"
#include "game/enemies/register_enemies.h"
#include "game/flow/register.h"
#include "game/hunt/register_hunt.h"
#include "game/menus/register.h"
#include "game/props/register_props.h"
#include "game/setpieces/register_setpieces.h"
#include "game/weapons/register_weapons.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio.h"
#include "platform/engine/scene_link.h"
#include "platform/fps/register_fps.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/register.h"
#include "platform/render/renderer.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/register.h"

namespace fo::app {

// A module's component types become known only through its call here, so a new module needs its
// own line. The unqualified calls resolve to the enclosing fo namespace, while the game's
// functions live in a separate one and need the prefix.
void registerAllComponents() {
  registerEngineComponents();
  registerTerrainComponents();
  registerPhysicsComponents();
  registerNavComponents();
  registerRenderComponents();
  registerUiComponents();
  registerAudioComponents();
  registerAnimComponents();
  registerFpsComponents();
  game::registerFlowComponents();
  game::registerAdsComponents();
  game::registerControlsComponents();
  game::registerEnemiesComponents();
  game::registerWeaponsComponents();
  game::registerMenusComponents();
  game::registerPropsComponents();
  game::registerSetpiecesComponents();
  game::registerHuntComponents();
}

}  // namespace fo::app
