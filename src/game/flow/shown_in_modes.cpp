#include "game/flow/shown_in_modes.h"

#include <algorithm>

#include "game/menus/main_menu_shooting.h"
#include "platform/engine/object.h"

namespace game {

void ShownInModes::describe(fo::TypeBuilder<ShownInModes>& t) {
  t.name("ShownInModes").field("modes", &ShownInModes::modes);
}

// At creation, before anything looks the object up by its tag.
void ShownInModes::onCreate() {
  object().setActive(std::ranges::find(modes, MainMenuShooting::modeNum) != modes.end());
}

}  // namespace game
