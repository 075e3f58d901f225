#pragma once
namespace game {
// Registers the animal-hunt menu and store, mainmenu and storescreen, by name.
void registerHuntComponents();
}  // namespace game
