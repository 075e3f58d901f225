/*
 * Gives the flow tests a repeatable start. resetProcessState clears the statics that outlive an
 * engine, and FlowTest calls it both before and after a test body. buildLevel then sets the level
 * statics, assembles the controller and runs its creation callbacks, so whatever creation should
 * see must be set between SetUp and buildLevel. From there step moves time on by fixed amounts.
 */
#pragma once
// A level built inline: an engine on the nine small scenes of
// tests/fixtures/flow (so scene loads can be seen by index), a fresh store,
// class-wide state back at its process-start values, and a gamecontroller
// with every reference it needs.
#include <gtest/gtest.h>

#include <memory>

#include "game/ads/ads_manager.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/app/settings.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"

namespace game::test {

// What is reset here is shared by the whole process, so a value left behind by one test would be
// seen by the next in the same run. A new static that flow tests change needs its line here too.
inline void resetProcessState() {
  fo::setStore(std::make_unique<fo::MemoryStore>());
  fo::services::setSettings({});
  fo::sdk::setAds(nullptr);
  MainMenuShooting::modeNum = 0;
  MainMenuShooting::totalEnemiesInLevel = 0;
  MainMenuShooting::isMusicOn = MainMenuShooting::isSoundOn = true;
  MainMenuShooting::isGuns = false;
  MainMenuShooting::ins.reset();
  LevelSelectionShooting::levelNumber = 0;
  GunsSelectionScript::isAutoFire = true;
  gamecontroller::instance.reset();
  gamecontroller::total_ = gamecontroller::currentEnemyInLevel = 0;
  gamecontroller::isNext = gamecontroller::isFire = false;
  gamecontroller::headShotCounter = gamecontroller::bodyShotCounter = 0;
  _ads_manager::_instance.reset();
  fo::audio::setListenerVolume(1);
}

inline void step(fo::Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.frame(1.0f / 60.0f);
}

// Frames of 1/60 s real time that `gameSeconds` take at time scale `scale`.
inline int framesFor(float gameSeconds, float scale) {
  // Adding 0.5 before the cast rounds to the nearest frame: 1.5 s at scale 0.1 is 15 s real, so
  // 900 frames.
  return static_cast<int>(gameSeconds / scale * 60.0f + 0.5f);
}

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    engine = std::make_unique<fo::Engine>();
    engine->scenes().setContentDir(std::string(FO_SOURCE_DIR) + "/tests/fixtures/flow");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // scene list.
    ASSERT_TRUE(engine->scenes().loadBuildList().empty());
  }
  // Runs while the engine member still exists, since the fixture is destroyed after TearDown.
  void TearDown() override { resetProcessState(); }

  // Loads environment scene `index` and builds a controller in it for
  // `level` of `mode`, started with `enemies`; no frame has run yet.
  gamecontroller& buildLevel(int index, int level, int mode, int enemies);
  fo::Object& child(fo::Object& parent, const char* name, bool active = true);

  std::unique_ptr<fo::Engine> engine;
  // The raw pointers below own nothing and are set again by buildLevel, so they describe the
  // latest level built. The panels are told apart by index: 0 is shown on a win, 1 on a failure, 2
  // on pause.
  fo::Object* panels[3] = {};
  fo::Object *gameplay = nullptr, *gameplayold = nullptr, *loading = nullptr;
  fo::Object *musicTick = nullptr, *soundTick = nullptr, *autoTick = nullptr, *autoTickPlay = nullptr;
  fo::Object* sniperHidden = nullptr;
  fo::Object* environment = nullptr;
  fo::AudioSource* music = nullptr;
  fo::Text* levelLabel = nullptr;
  fo::Text *killsText = nullptr, *totalText = nullptr;
};

inline fo::Object& FlowTest::child(fo::Object& parent, const char* name, bool active) {
  fo::Object& o = engine->createObject(name, &parent);
  o.setActive(active);
  return o;
}

inline gamecontroller& FlowTest::buildLevel(int index, int level, int mode, int enemies) {
  // EXPECT rather than ASSERT, because ASSERT returns void and this function returns a reference.
  // The scene index and the level are independent arguments; nothing here checks them against the
  // routing.
  EXPECT_TRUE(engine->scenes().loadSceneNow(index).empty());
  LevelSelectionShooting::levelNumber = level;
  MainMenuShooting::modeNum = mode;
  MainMenuShooting::totalEnemiesInLevel = enemies;

  // Callbacks are held while the tree is put together, because the controller is added before the
  // references it needs are assigned. They run at the end through runCreateAndEnable, when the
  // statics above and the fields below are set.
  engine->scenes().holdCallbacks();
  fo::Object& root = engine->createObject("Level");
  auto text = [&](const char* name) { return fo::Ref<fo::Text>(&child(root, name).addComponent<fo::Text>()); };
  auto sound = [&](const char* name) {
    return fo::Ref<fo::AudioSource>(&child(root, name).addComponent<fo::AudioSource>());
  };
  gamecontroller& c = root.addComponent<gamecontroller>();
  for (size_t i = 0; i < 3; ++i) {
    panels[i] = &child(root, ("Panel" + std::to_string(i)).c_str(), false);
    c.main_menu.push_back(panels[i]);
  }
  c.totalcount = text("TotalCount");
  c.score = text("Score");
  c.countenemies = text("CountEnemies");
  c.bonus = &child(root, "Bonus");
  c.gameplay = gameplay = &child(root, "Gameplay");
  c.gameplayold = gameplayold = &child(root, "GameplayOld");
  c.loadingPanel = loading = &child(root, "Loading", false);
  // Starts inactive, so a test that finds it active knows the controller switched it on. The tick
  // objects below start active for the opposite check.
  environment = &child(root, "Environment", false);
  c.environments = {environment};
  c.buttonSource = sound("ButtonSource");
  c.buttonSound = sound("ButtonSound");
  c.settings = &child(root, "Settings", false);
  c.musicTick = musicTick = &child(root, "MusicTick");
  c.soundTick = soundTick = &child(root, "SoundTick");
  c.autoFireTick = autoTick = &child(root, "AutoTick");
  c.autoFireTickGamePlay = autoTickPlay = &child(root, "AutoTickPlay");
  c.musicSource = sound("Music");
  music = c.musicSource.get();
  c.totalEnemyKilledText = text("KillsLine");
  killsText = c.totalEnemyKilledText.get();
  c.headShotText = text("HeadLine");
  c.bodyShotText = text("BodyLine");
  c.levelBonusText = text("BonusLine");
  c.totalRewardText = text("TotalLine");
  totalText = c.totalRewardText.get();
  c.winAudio = sound("Win");
  c.winAudio1 = sound("Win1");
  c.loseAudio1 = sound("Lose1");
  c.loseAudio2 = sound("Lose2");
  for (int i = 0; i < 3; ++i) c.walkingGUI.push_back(&child(root, "Walk"));
  sniperHidden = &child(root, "SniperHidden");
  c.disableForSniperLevels = {sniperHidden};
  // The label is not assigned to a controller field; the controller gets just the animator on
  // Intro. The label is the third child of Holder, so keep A and B ahead of it when changing this
  // tree.
  fo::Object& intro = child(root, "Intro");
  c.animForLevelNumber = &intro.addComponent<fo::Animator>();
  fo::Object& holder = child(intro, "Holder");
  child(holder, "A");
  child(holder, "B");
  levelLabel = &child(holder, "Label").addComponent<fo::Text>();
  engine->scenes().releaseCallbacks();
  engine->runCreateAndEnable(root);
  return c;
}

}  // namespace game::test
