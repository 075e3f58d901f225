/*
 * Hands the game from one scene to another. The boot object outlives the load it asks for, an
 * intro scene swaps its briefing with the touch controls and steps along the build order, and the
 * door waits in a routine between starting its fade and loading.
 */
#include "game/flow/boot_objects.h"

#include "game/flow/level_catalogue.h"
#include "game/flow/presentation.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"

namespace game {

void GameManager::onStart() {
  // Marked before the load is asked for, so the object is already exempt when its own scene goes.
  engine().keepOnLoad(&object());
  engine().scenes().loadScene(levels::kMenuScene);
}

// ---------------------------------------------------------------- intro sequence

void MissionIntroScene::describe(fo::TypeBuilder<MissionIntroScene>& t) {
  using T = MissionIntroScene;
  t.name("MissionIntroScene")
      .field("touchControlsCanvas", &T::touchControlsCanvas, fo::Required)
      .field("introCanvas", &T::introCanvas, fo::Required)
      .field("player", &T::player, fo::Required)
      .field("environment", &T::environment, fo::Required)
      .op("PauseTheScene", &T::PauseTheScene)
      .op("EnableCanvas", &T::EnableCanvas)
      .op("NextScene", &T::NextScene);
}

void MissionIntroScene::onStart() {
  setShown(touchControlsCanvas, false);
  setShown(introCanvas, true);
  setShown(environment, true);
  setShown(player, true);
}

void MissionIntroScene::PauseTheScene() {
  setShown(touchControlsCanvas, false);
  setShown(introCanvas, true);
}

void MissionIntroScene::EnableCanvas() {
  setShown(touchControlsCanvas, true);
  setShown(introCanvas, false);
}

void MissionIntroScene::NextScene() {
  const int current = engine().scenes().currentIndex();
  // Scene 3 leads to 4, while scene 7 wraps round to scene 0.
  engine().scenes().loadScene(current == kLastIntroScene ? levels::kBootScene : current + 1);
}

// ---------------------------------------------------------------- door

void Door_SceneChange::describe(fo::TypeBuilder<Door_SceneChange>& t) {
  t.name("Door_SceneChange")
      .field("_animator", &Door_SceneChange::_animator, fo::Required)
      .field("level_id", &Door_SceneChange::level_id);
}

void Door_SceneChange::onTriggerEnter(fo::Collider& other) {
  if (!other.object().compareTag("Player") || !canFade) return;
  // Cleared before the routine starts, so walking in again during the one-second wait cannot queue
  // a second load. Nothing here sets it back.
  canFade = false;
  _animator->setTrigger("Fade");
  startRoutine("FadeAndLoad", FadeAndLoad());
}

fo::Routine Door_SceneChange::FadeAndLoad() {
  co_await fo::wait(kFadeSeconds);
  engine().scenes().loadScene(level_id);
}

}  // namespace game
