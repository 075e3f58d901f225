/*
 * Adds the menu scene's component types to the engine's registry, one call for each type, covering
 * the main menu, the level and gun selection, the item shops, the settings rows and the shop
 * preview.
 */
#include "game/menus/register.h"

#include "game/menus/guns_detail_random.h"
#include "game/menus/key_binding_row.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/magzine_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "game/menus/preview_mounts.h"
#include "game/menus/scope_selection_script.h"
#include "game/menus/setting_row.h"
#include "game/menus/settings_screen.h"
#include "game/menus/silencer_selection_script.h"

namespace game {

// The list is kept by hand: a new menu component needs its header included above and its own line
// here to be registered with the rest.
void registerMenusComponents() {
  fo::ComponentRegistry::add<MainMenuShooting>();
  fo::ComponentRegistry::add<LevelSelectionShooting>();
  fo::ComponentRegistry::add<GunsSelectionScript>();
  fo::ComponentRegistry::add<GunsDetailRandom>();
  fo::ComponentRegistry::add<ScopeSelectionScript>();
  fo::ComponentRegistry::add<SilencerSelectionScript>();
  fo::ComponentRegistry::add<MagzineSelectionScript>();
  fo::ComponentRegistry::add<SettingRow>();
  fo::ComponentRegistry::add<KeyBindingRow>();
  fo::ComponentRegistry::add<RebindPrompt>();
  fo::ComponentRegistry::add<SettingsScreen>();
  fo::ComponentRegistry::add<PreviewMounts>();
}

}  // namespace game
