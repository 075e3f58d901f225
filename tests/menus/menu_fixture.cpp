/*
 * Gives every menu test a new engine that runs the real menu scene with silent audio and scripted
 * input. SetUp registers the components, resets the static state and builds the systems; openMenu
 * then loads the scene, and openShops goes on from there to the guns. Time moves only when step
 * runs frames, so tests control each delay. There are two ways to use a button: tap sends input
 * through layout and frames, press fires its handlers at once.
 */
#include "menu_fixture.h"

#include <filesystem>
#include <fstream>

#include "game/ads/ads_manager.h"
#include "game/flow/register.h"
#include "game/menus/guns_detail_random.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/magzine_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "game/controls/register_controls.h"
#include "game/menus/register.h"
#include "game/menus/scope_selection_script.h"
#include "game/menus/silencer_selection_script.h"
#include "platform/app/open_url.h"
#include "platform/app/quit.h"
#include "platform/audio/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/input/input_event.h"
#include "platform/input/scripted_input.h"
#include "platform/render/renderer.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/engine/scene_link.h"
#include "platform/ui/register.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace game::test {
namespace fs = std::filesystem;
namespace {

void registerOnce() {
  // The static's initializer runs once per process, so the registrations are not repeated by the
  // SetUp of each test.
  static const bool done = [] {
    fo::registerEngineComponents();
    fo::registerUiComponents();
    fo::registerAudioComponents();
    fo::registerRenderComponents();
    registerFlowComponents();
    registerMenusComponents();
    registerControlsComponents();  // the pad notice
    return true;
  }();
  (void)done;
}

// The game's content, with empty stand-ins for the boot and level scenes.
const std::string& contentDir() {
  static const std::string dir = [] {
    // The process id keeps test programs running side by side out of each other's folder. What an
    // earlier process with the same id left is removed first; remove_all deletes the links
    // themselves and does not follow them into the real content.
    const fs::path root = fs::temp_directory_path() / ("fo_menus_content_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    const fs::path content = FO_CONTENT_DIR;
    fs::create_directory_symlink(content / "sounds", root / "sounds");
    fs::create_directory_symlink(content / "templates", root / "templates");
    fs::create_directory_symlink(content / "models", root / "models");  // the shop's preview
    fs::create_symlink(content / "scenes" / "menu.json", root / "scenes" / "menu.json");
    // The position in this list is the scene index: the menu is 1, which openMenu loads, and s2 to
    // s8 sit at 2 to 8, so a test can tell by the index which scene a level loads.
    std::ofstream(root / "scenes" / "build.json")
        << R"({ "scenes": ["s0", "menu", "s2", "s3", "s4", "s5", "s6", "s7", "s8"] })";
    // Index 1 is left out because the real menu is linked there. For 2 the pieces join to {
    // "name": "s2", "objects": [] }.
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8})
      std::ofstream(root / "scenes" / ("s" + std::to_string(i) + ".json"))
          << R"({ "name": "s)" << i << R"(", "objects": [] })";
    return root.string();
  }();
  return dir;
}

}  // namespace

// Static fields, the store and the services outlive an engine, so a value left by one test would
// reach the next. A new static field in the menu scripts needs its line here too. Tests may also
// call this midway to start over as a fresh install.
void resetProcessState() {
  fo::setStore(std::make_unique<fo::MemoryStore>());
  MainMenuShooting::ins.reset();
  MainMenuShooting::isSetting = MainMenuShooting::isGuns = false;
  MainMenuShooting::isMusicOn = MainMenuShooting::isSoundOn = true;
  MainMenuShooting::modeNum = MainMenuShooting::totalEnemiesInLevel = 0;
  LevelSelectionShooting::levelNumber = 0;
  GunsSelectionScript::gunsNumber = 0;
  GunsSelectionScript::isAutoFire = true;
  GunsSelectionScript::isSniperGun = false;
  GunsDetailRandom::ins.reset();
  ScopeSelectionScript::scopeNumber = 0;
  ScopeSelectionScript::isAutoFire = true;
  SilencerSelectionScript::silencerNumber = 0;
  MagzineSelectionScript::howManyTimesUpgraded = 0;
  _ads_manager::_instance.reset();
  fo::audio::setListenerVolume(1);
  fo::services::clearQuitRequest();
  fo::services::setUrlOpener({});
  // Lets a warning that is logged once per process appear again, so a test can count it whichever
  // tests ran before.
  fo::log::forgetOnceKeys();
}

// The order matters: components are registered before any scene can load, the engine exists before
// the systems that refer to it, input before the UI that takes it, and the content folder is set
// before the build list is read from it. An error in that list ends the setup.
void MenuTest::SetUp() {
  registerOnce();
  resetProcessState();
  engine = std::make_unique<fo::Engine>();
  audio = std::make_unique<fo::AudioSystem>(fo::AudioOptions{.backend = fo::AudioBackendKind::Null});
  engine->addSystem(audio.get());
  input = std::make_unique<fo::InputSystem>(*engine);
  ui = std::make_unique<fo::UiSystem>(*engine, *input);
  engine->scenes().setContentDir(contentDir());
  ASSERT_TRUE(engine->scenes().loadBuildList().empty());
}

// Undoes SetUp from the far end: the UI goes before the input it refers to, and the audio system
// is taken out of the engine, which was given only a raw pointer, and destroyed after it. The last
// reset drops callbacks a test may have installed.
void MenuTest::TearDown() {
  ui.reset();
  input.reset();
  engine->removeSystem(audio.get());
  engine.reset();
  audio.reset();
  resetProcessState();
}

void MenuTest::openMenu(float scale) {
  // Set before the load, so the scene already starts under this scale, as after a level that left
  // time at 0.
  engine->setTimeScale(scale);
  const auto errors = engine->scenes().loadSceneNow(1);
  // Load errors are reported without stopping, so all of them appear in one run.
  for (const fo::LoadError& e : errors) ADD_FAILURE() << e.text();
  step();
}

void MenuTest::step(int frames) {
  // Sixty frames make a second: 7 frames are about 0.117 s, just past the menu's 0.1 s refresh,
  // and 12 are 0.2 s.
  for (int i = 0; i < frames; ++i) engine->frame(1.0f / 60.0f);
}

fo::Object& MenuTest::at(const std::string& path) {
  const std::string_view relative = std::string_view(path).substr(path.starts_with('/') ? 1 : 0);
  fo::Object* o = engine->findByName(relative, true);
  // Throwing names the missing path and ends the test there, instead of going on with a null
  // pointer.
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

void MenuTest::tap(const std::string& path, bool mouse) {
  using S = fo::ScriptedInput;
  step();  // lays the current panels out
  // Read after the layout frame and kept for the release, so both events hit the same point even
  // if the press moves the button. Press and release each get a frame of their own.
  const fo::Vec2 c = component<fo::UiRect>(path).rect().center();
  input->feed(mouse ? S::mouseDown(1, c) : S::touchDown(1, c));
  step();
  input->feed(mouse ? S::mouseUp(1, c) : S::touchUp(1, c));
  step();
}

int32_t MenuTest::stored(const char* key) { return fo::store().getInt(key); }

// Takes the player's route from the main menu to the guns, closing the reward first where a fresh
// store shows it. Modes other than 1 and 2 choose zombie. Static state and store stay as they are,
// so a second call acts as a later visit.
void MenuTest::openShops(int mode, int level) {
  openMenu();
  if (shown(kCanvas + "/DailyReward")) press(kCanvas + "/DailyReward/Window/Claim");
  press(kCanvas + "/MainMenu/Play");
  press(kCanvas + (mode == 1 ? "/ModePanel/Easy" : mode == 2 ? "/ModePanel/Challenge" : "/ModePanel/Zombie"));
  if (level >= 1 && level <= LevelSelectionShooting::kButtons) {
    press(kCanvas + "/LevelSelection/Grid/Level" + std::to_string(level) + "/Unlocked");
  } else {  // past the buttons, as next level reaches them
    MainMenuShooting::ins->EnterLevelSelection(level);
  }
  step();
}

// Runs the handlers directly, without layout, input or a frame, so unlike tap it does not depend
// on where the button lies or what covers it.
void MenuTest::press(const std::string& path) { fo::fire(component<fo::Button>(path).onClick, {}); }

std::string MenuTest::text(const std::string& path) { return component<fo::Text>(path).text(); }

}  // namespace game::test
