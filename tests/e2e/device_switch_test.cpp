// One build for touch, mouse and pad, on a shipped level: the on-screen
// controls go while the mouse, the keys or a pad are in use, the crosshair
// and the counters stay, and the first touch brings the controls back and
// already presses what it lands on.
#include "e2e/ui_driver.h"
#include "game/controls/input_control.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/temp_dir.h"
#include "platform/ui/ui_system.h"

namespace game::test {
namespace {

const char* kFire = "Player/TouchControls/A/Fire";

// The layout is built anew on each call from the current screen size, so the answer is for the
// frame just run. A path that finds no object and an object the layout leaves out both give false.
bool laidOut(Game& g, const char* path) {
  const fo::UiSystem* ui = fo::UiSystem::of(g.engine());
  const fo::UiLayout layout(g.engine(), ui->screenWidth(), ui->screenHeight());
  fo::Object* o = g.engine().findByName(path);
  return o && layout.find(o);
}

TEST(DeviceSwitch, TheMouseKeysAndPadHideTheTouchControlsAndATouchBringsThemBack) {
  Game g;
  g.start(1, 1);
  UiDriver ui(g);
  ASSERT_TRUE(laidOut(g, kFire)) << "a level starts with the touch controls";
  // Taken while the button is laid out, because the loop touches this spot at a moment when the
  // button is hidden.
  const fo::ui::ScreenRect fire = ui.rectOf(kFire);

  struct Case {
    const char* what;
    fo::InputEvent event;
  };
  // Each case relies on the touch that ended the one before it to have brought the controls back;
  // the first relies on the level's start.
  for (const Case& c : {Case{"a mouse move", fo::ScriptedInput::mouseMove({400, 300}, {5, 0})},
                        Case{"a key", fo::ScriptedInput::keyDown("w")},
                        Case{"the pad's stick", fo::ScriptedInput::padAxis("leftx", 0.8f)}}) {
    SCOPED_TRACE(c.what);
    ui.in.atFrame(ui.next(), c.event);
    ui.frames(1);
    EXPECT_FALSE(laidOut(g, kFire));
    EXPECT_FALSE(laidOut(g, "Player/TouchControls/LookField"));
    for (const char* stays : {"Player/TouchControls/Crosshair", "Player/TouchControls/Health",
                              "LevelHUD/HUDCanvas/Counters"})
      EXPECT_TRUE(laidOut(g, stays)) << stays;

    // The button is still hidden when the finger goes down, so this one touch has to bring it back
    // and press it as well.
    ui.in.atFrame(ui.next(), fo::ScriptedInput::touchDown(3, fire.center()));
    ui.frames(1);
    EXPECT_TRUE(laidOut(g, kFire));
    EXPECT_TRUE(InputControl::ins->fireHold) << "the first touch lands on the fire button";
    // All three inputs are let go whichever case ran, so a held "w" or a stick left at 0.8 can't
    // carry over into the next case. The finger keeps the id 3 it went down with.
    ui.in.atFrame(ui.next(), fo::ScriptedInput::touchUp(3, fire.center()));
    ui.in.atFrame(ui.next(), fo::ScriptedInput::padAxis("leftx", 0));
    ui.in.atFrame(ui.next(), fo::ScriptedInput::keyUp("w"));
    ui.frames(2);
  }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A row that isn't found reads "(hidden)", so a comparison fails with readable text instead of
// following a null pointer.
std::string row(Game& g, int i) {
  fo::Object* o = g.engine().findByName("LevelHUD/HUDCanvas/KeyHints/Panel/Row" + std::to_string(i));
  return o ? o->getComponent<fo::Text>()->text() : "(hidden)";
}

TEST(KeyHints, AKeyboardPlayersFirstLevelNamesHisKeysUntilHePutsThemAway) {
  // Declared outside the inner block so that the folder outlives the first game. Each Game
  // installs a new in-memory store, which leaves this folder to carry the choice over.
  fo::test::TempDir save;
  {
    Game g(1, save.path().string());
    g.start(1, 1);
    UiDriver ui(g);
    EXPECT_FALSE(ui.shown("LevelHUD/HUDCanvas/KeyHints/Panel")) << "not for touch";
    ui.key("w");
    ASSERT_TRUE(ui.shown("LevelHUD/HUDCanvas/KeyHints/Panel"));
    EXPECT_EQ(row(g, 0), "Move: W A S D");
    EXPECT_EQ(row(g, 1), "Fire: Left mouse");
    ui.pad("x");
    EXPECT_EQ(row(g, 0), "Move: Left stick") << "the glyphs follow the device last used";
    EXPECT_EQ(row(g, 1), "Fire: RT");
    ui.key("return");  // Got it
    EXPECT_FALSE(ui.shown("LevelHUD/HUDCanvas/KeyHints/Panel"));
    EXPECT_EQ(g.engine().timeScale(), 1) << "putting the hints away does not pause";
  }
  Game g(1, save.path().string());
  g.start(1, 2);
  UiDriver ui(g);
  // Touch play shows no hints anyway, so without a key press the check below would prove nothing.
  ui.key("w");
  EXPECT_FALSE(ui.shown("LevelHUD/HUDCanvas/KeyHints/Panel")) << "remembered across a restart";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(Prompts, TheUsePromptNamesTheControlOfTheDeviceLastUsed) {
  Game g;
  g.start(1, 2);  // no lever here to take the prompt down again
  UiDriver ui(g);
  // The lookup passes true because the prompt is still inactive here.
  fo::Object* prompt = g.engine().findByName("Player/TouchControls/UsePrompt", true);
  fo::Object* text = g.engine().findByName("Player/TouchControls/UsePrompt/Caption", true);
  ASSERT_TRUE(prompt && text);
  prompt->setActive(true);  // as a lever in reach puts it up
  // Reads the text afresh on each call, as the caption changes with the device.
  auto caption = [&] { return text->getComponent<fo::Text>()->text(); };
  ui.frames(1);
  EXPECT_EQ(caption(), "USE") << "under a finger the prompt is the button";
  ui.key("q");
  EXPECT_EQ(caption(), "USE  [F]");
  ui.pad("dpup");
  EXPECT_EQ(caption(), "USE  [Y]");
}

}  // namespace
}  // namespace game::test
