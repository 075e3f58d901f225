/*
 * Adds the player's control and HUD components to the engine's component registry in one call.
 * Only the type is passed here; the name and the fields are those a class lists in its static
 * describe(), as KeyHints and MiniMap do.
 */
#include "game/controls/register_controls.h"

#include "game/controls/button_customisation.h"
#include "game/controls/camera_controller.h"
#include "game/controls/camera_kick.h"
#include "game/controls/camera_shake.h"
#include "game/controls/desktop_controls.h"
#include "game/controls/key_hints.h"
#include "game/controls/mini_map.h"
#include "game/controls/pad_feel.h"
#include "game/controls/prompt_glyph.h"
#include "game/controls/input_control.h"
#include "game/controls/player_level_link.h"
#include "game/controls/running_movement_fps.h"
#include "game/controls/shot_indicator_link.h"

namespace game {

// A new control component needs its own line here besides the include above, or this call leaves
// it unregistered.
void registerControlsComponents() {
  fo::ComponentRegistry::add<InputControl>();
  fo::ComponentRegistry::add<DesktopControls>();
  fo::ComponentRegistry::add<PadFeel>();
  fo::ComponentRegistry::add<KeyHints>();
  fo::ComponentRegistry::add<PromptGlyph>();
  fo::ComponentRegistry::add<PlayerLevelLink>();
  fo::ComponentRegistry::add<RunningMovementFPS>();
  fo::ComponentRegistry::add<ButtonCustomisation>();
  fo::ComponentRegistry::add<CameraKick>();
  fo::ComponentRegistry::add<CameraController>();
  fo::ComponentRegistry::add<CameraShake>();
  fo::ComponentRegistry::add<ShotIndicatorLink>();
  fo::ComponentRegistry::add<MiniMap>();
}

}  // namespace game
