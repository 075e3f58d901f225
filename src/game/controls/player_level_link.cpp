#include "game/controls/player_level_link.h"

#include "game/flow/gamecontroller.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_intent.h"
#include "platform/ui/ui_system.h"

namespace game {

void PlayerLevelLink::onStart() {
  if (auto* player = object().getComponent<fo::PlayerController>())
    player->zombieMode = MainMenuShooting::modeNum == 3;
}

void PlayerLevelLink::onTick() {
  const auto* intent = object().getComponent<fo::PlayerIntent>();
  gamecontroller* level = gamecontroller::instance.get();
  if (!intent || !intent->pausePress || !level) return;
  // Escape already backed out of a menu this frame, or the settings screen
  // (and its rebinding prompt) is up over the pause panel: it keeps the key.
  const fo::UiSystem* ui = fo::UiSystem::of(engine());
  if ((ui && ui->focus().cancelled()) || (level->settings && level->settings->activeInHierarchy())) return;
  const auto& panels = level->main_menu;
  const fo::Object* pausePanel =
      gamecontroller::kPausePanel < panels.size() ? panels[gamecontroller::kPausePanel].get() : nullptr;
  if (pausePanel && pausePanel->activeSelf()) {
    level->resume();
  } else if (engine().timeScale() > 0 && !level->iswin && !level->isLevelFail) {
    // Not during the slow ending, a failing level or an end panel.
    level->pause();
  }
}

void PlayerLevelLink::playerKilled() {
  if (gamecontroller::instance) gamecontroller::instance->isLevelFail = true;
}

}  // namespace game
