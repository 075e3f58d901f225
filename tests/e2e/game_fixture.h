#pragma once
// The whole game, headless: the app's platform stack on the shipped
// content, an in-memory save, a fixed seed and a fixed frame time, with the
// autoplay bot to play it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/modules.h"
#include "app/options.h"
#include "app/platform_stack.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "game/menus/start_level.h"
#include "game/weapons/game_play.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "tools/bot/bot.h"

namespace game::test {

constexpr float kDt = 1.0f / 60.0f;

// Class-wide state lasts for the process; each game starts from what a
// fresh process would hold.
inline void freshProcessState() {
  gamecontroller::instance.reset();
  gamecontroller::total_ = gamecontroller::currentEnemyInLevel = 0;
  gamecontroller::isNext = false;
  gamecontroller::headShotCounter = gamecontroller::bodyShotCounter = 0;
  MainMenuShooting::modeNum = 0;
  MainMenuShooting::totalEnemiesInLevel = 0;
  LevelSelectionShooting::levelNumber = 0;
  game_play::ins.reset();
}

struct Game {
  // `saveDir`: the save folder, which holds the settings file; the shared
  // test one when empty. `settingsJson`, when given, is the settings file the
  // game starts with (in a save folder of its own unless one is named).
  explicit Game(uint64_t seed = 1, std::string saveDir = {}, const std::string& settingsJson = "") {
    fo::app::registerAllComponents();
    freshProcessState();
    fo::setStore(std::make_unique<fo::MemoryStore>());
    fo::random().seed(seed);
    options.headless = true;
    options.seed = seed;
    options.contentDir = FO_CONTENT_DIR;
    // A settings file gets a folder of the test's own: tests run side by side.
    if (saveDir.empty())
      saveDir = ::testing::TempDir() + "/e2e-save" +
                (settingsJson.empty() ? "" : std::string("-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    options.saveDir = std::move(saveDir);
    if (!settingsJson.empty()) {
      std::filesystem::create_directories(*options.saveDir);
      std::ofstream(*options.saveDir + "/settings.json") << settingsJson;
    }
    stack = std::make_unique<fo::app::PlatformStack>(options);
    engine().setFixedStep(kDt);
    engine().scenes().loadBuildList();
  }
  ~Game() {
    stack.reset();
    freshProcessState();
  }

  fo::Engine& engine() { return stack->engine; }
  int scene() { return engine().scenes().currentIndex(); }
  void seconds(float s) { fo::bot::stepFor(engine(), s, kDt); }

  // Straight into a level, as the app's --mode/--level does.
  void start(int mode, int level) {
    startLevel(engine(), mode, level);
    engine().frame(kDt);  // the load
    seconds(0.5f);
  }

  // The level as loaded holds guns the bot can fire.
  bool levelIsArmed() {
    return game_play::ins && !engine().findComponents<WeaponBehavior>(true).empty();
  }

  fo::bot::Outcome play(fo::bot::Options o = {}) {
    o.input = &stack->input;
    o.frameTime = kDt;
    return fo::bot::playLevel(engine(), o);
  }

  fo::app::Options options;
  std::unique_ptr<fo::app::PlatformStack> stack;
};

}  // namespace game::test
