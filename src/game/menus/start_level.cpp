/*
 * Fills the statics that carry a choice from the menus into a level, then turns the level number
 * into a scene and loads it. The statics are set first so that they are in place when the scene
 * loads, which with `now` happens inside this call. They stay changed even when the scene is
 * refused.
 */
#include "game/menus/start_level.h"

#include "game/flow/gamecontroller.h"
#include "game/flow/level_catalogue.h"
#include "game/flow/progress.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace game {

int startLevel(fo::Engine& engine, int mode, int level, bool now) {
  MainMenuShooting::modeNum = mode;
  LevelSelectionShooting::levelNumber = level;
  // The level buttons pass the next-level count, so both ways in agree.
  MainMenuShooting::totalEnemiesInLevel = levels::nextLevelEnemyCount(level);
  gamecontroller::isNext = false;
  // The gun shop reads the stored auto-fire switch before any level.
  GunsSelectionScript::isAutoFire = progress::readAutoFire();
  fo::SceneManager& scenes = engine.scenes();
  // With no build list loaded the count is 0, and the test below would refuse every level.
  if (scenes.sceneCount() == 0) scenes.loadBuildList();
  const int scene = levels::sceneOfLevel(level, levels::kGunShopFallback);
  // Scene indices start at 0: with 9 scenes, scene 8 passes and scene 9 is refused.
  if (scene >= scenes.sceneCount()) {
    fo::log::error("startLevel: level ", level, " plays in scene ", scene, " but the build list has ",
                   scenes.sceneCount(), " scenes");
    return -1;
  }
  if (now) {
    // Load errors are logged but do not change the result; the scene index is still returned.
    for (const fo::LoadError& e : scenes.loadSceneNow(scene)) fo::log::error(e.text());
  } else {
    scenes.loadScene(scene);
  }
  return scene;
}

}  // namespace game
