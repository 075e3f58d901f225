/*
 * Writes the level's goal text once, on start, from the enemy count and mode already set in the
 * menu's static fields.
 */
#include "game/flow/level_goal.h"

#include <string>

#include "game/menus/main_menu_shooting.h"
#include "platform/ui/text.h"

namespace game {

void LevelGoal::describe(fo::TypeBuilder<LevelGoal>& t) {
  t.name("LevelGoal").field("text", &LevelGoal::text, fo::Required);
}

void LevelGoal::onStart() {
  const int n = MainMenuShooting::totalEnemiesInLevel;
  const bool zombies = MainMenuShooting::modeNum == 3;
  // One enemy in mode 3 reads "Eliminate 1 zombie".
  const char* what = zombies ? (n == 1 ? "zombie" : "zombies") : (n == 1 ? "enemy" : "enemies");
  text->setText("Eliminate " + std::to_string(n) + " " + what);
}

}  // namespace game
