/*
 * Adds the hunt's menu and gun store types to the component registry.
 */
#include "game/hunt/register_hunt.h"

#include "game/hunt/hunt_menu.h"
#include "game/hunt/hunt_store.h"

namespace game {

void registerHuntComponents() {
  fo::ComponentRegistry::add<mainmenu>();
  fo::ComponentRegistry::add<storescreen>();
}

}  // namespace game
