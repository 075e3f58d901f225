#include "game/controls/player_level_link.h"

#include "game/flow/gamecontroller.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/fps/player_controller.h"

namespace game {

void PlayerLevelLink::onStart() {
  if (auto* player = object().getComponent<fo::PlayerController>())
    player->zombieMode = MainMenuShooting::modeNum == 3;
}

void PlayerLevelLink::playerKilled() {
  if (gamecontroller::instance) gamecontroller::instance->isLevelFail = true;
}

}  // namespace game
