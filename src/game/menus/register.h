#pragma once
namespace game {
// Registers the menu scene's components by name for scene files
// (MainMenuShooting, LevelSelectionShooting, GunsSelectionScript,
// GunsDetailRandom, ScopeSelectionScript, SilencerSelectionScript,
// MagzineSelectionScript).
void registerMenusComponents();
}  // namespace game
