/*
 * Every test starts and ends in resetHuntState, because the store, the settings, the listener
 * volume and the menu's static fields all outlive an engine. SetUp then loads scene 1, and a test
 * calls buildMenu or buildStore to get a component with its references filled in. Tests step the
 * component with frames(), which also runs its start code, so stored values that it reads at start
 * must be set before the first frame.
 */
#pragma once
// The hunt menu and store built inline on an engine that knows the nine
// small scenes of tests/fixtures/flow (so the hunt's scene load shows by
// index), with a fresh store and the menu's class-wide fields reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/hunt/hunt_menu.h"
#include "game/hunt/hunt_store.h"
#include "platform/app/settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game::test {

inline void resetHuntState() {
  fo::setStore(std::make_unique<fo::MemoryStore>());
  fo::services::setSettings({});
  fo::audio::setListenerVolume(1);
  mainmenu::currentlevel = mainmenu::totalEnemy_ = mainmenu::environmentNumber = 0;
  mainmenu::_instance.reset();
}

class HuntTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    resetHuntState();
    engine.scenes().setContentDir(std::string(FO_SOURCE_DIR) + "/tests/fixtures/flow");
    ASSERT_TRUE(engine.scenes().loadBuildList().empty());
    // Starting from scene 1 makes a later load visible as a change of the current index.
    ASSERT_TRUE(engine.scenes().loadSceneNow(1).empty());
    input.setBindings({});
  }
  // This runs before the fixture's members are destroyed, so the engine still exists while the
  // static menu reference is cleared.
  void TearDown() override { resetHuntState(); }

  fo::Object& child(fo::Object& parent, std::string name, bool active = true) {
    fo::Object& o = engine.createObject(std::move(name), &parent);
    o.setActive(active);
    return o;
  }

  // The menu with every panel; nothing has started yet.
  mainmenu& buildMenu() {
    fo::Object& root = engine.createObject("HuntMenu");
    // Callbacks are held while the component is added, so that it is created and enabled only
    // after its references are set.
    engine.scenes().holdCallbacks();
    mainmenu& m = root.addComponent<mainmenu>();
    // The order fixes the indices the tests use: main_[0] main, [1] animals, [2] quit, [3]
    // weapons. Only the first starts active.
    for (const char* p : {"MainPanel", "AnimalPanel", "QuitPanel", "WeaponsPanel"})
      m.main_.push_back(&child(root, p, std::string(p) == "MainPanel"));
    m.main = &child(root, "Main");
    m.gunselection = &child(root, "GunSelection");
    m.animalbackbutton = &child(root, "AnimalBack");
    // The level lists hang below main_[1], so the panels must already exist here.
    for (int i = 0; i < 6; ++i) m.animalevel.push_back(&child(*m.main_[1], "Levels" + std::to_string(i)));
    for (int i = 0; i < mainmenu::kLevelButtons; ++i)
      m.lionsbutton.push_back(&child(*m.animalevel[0], "Level" + std::to_string(i)).addComponent<fo::Button>());
    m.soundButton = {&child(root, "SoundOn"), &child(root, "SoundOff")};
    m.loading = &child(root, "Loading", false);
    m.networkerror = &child(root, "NetworkError");
    m.audio = &root.addComponent<fo::AudioSource>();
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(root);
    return m;
  }

  storescreen& buildStore() {
    fo::Object& root = engine.createObject("HuntStore");
    engine.scenes().holdCallbacks();
    storescreen& s = root.addComponent<storescreen>();
    s.storescreened = &child(root, "Store", false);
    s.shotgun = &child(*s.storescreened, "ShotgunPage");
    s.ak47 = &child(*s.storescreened, "Ak47Page");
    s.m4 = &child(*s.storescreened, "M4Page");
    s.sniper = &child(*s.storescreened, "SniperPage");
    s.buyyshotgun = &child(*s.shotgun, "Buy");
    s.buyak477 = &child(*s.ak47, "Buy");
    s.buym44 = &child(*s.m4, "Buy");
    s.buysniperr = &child(*s.sniper, "Buy");
    s.totalScore = &child(root, "Points").addComponent<fo::Text>();
    s.audio = &root.addComponent<fo::AudioSource>();
    s.mainmenu = &child(root, "MenuRoot", false);
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(root);
    return s;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kDt);
  }
  void pressEscape() {
    // With frameCount at 1, the key goes down in frame 2 and up in frame 3; the two frames run
    // below play both.
    script.atFrame(engine.time().frameCount + 1, fo::ScriptedInput::keyDown("escape"))
        .atFrame(engine.time().frameCount + 2, fo::ScriptedInput::keyUp("escape"));
    frames(2);
  }

  // The engine is declared first because the other two hold on to it, and members are destroyed in
  // reverse order.
  fo::Engine engine;
  fo::InputSystem input{engine};
  fo::ScriptedInput script{engine, input};
};

}  // namespace game::test
