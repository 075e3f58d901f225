// One build for touch, mouse and pad, on a shipped level: the on-screen
// controls go while the mouse, the keys or a pad are in use, the crosshair
// and the counters stay, and the first touch brings the controls back and
// already presses what it lands on.
#include "e2e/ui_driver.h"
#include "game/controls/input_control.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace game::test {
namespace {

const char* kFire = "Player/TouchControls/A/Fire";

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
  const fo::ui::ScreenRect fire = ui.rectOf(kFire);

  struct Case {
    const char* what;
    fo::InputEvent event;
  };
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

    ui.in.atFrame(ui.next(), fo::ScriptedInput::touchDown(3, fire.center()));
    ui.frames(1);
    EXPECT_TRUE(laidOut(g, kFire));
    EXPECT_TRUE(InputControl::ins->fireHold) << "the first touch lands on the fire button";
    ui.in.atFrame(ui.next(), fo::ScriptedInput::touchUp(3, fire.center()));
    ui.in.atFrame(ui.next(), fo::ScriptedInput::padAxis("leftx", 0));
    ui.in.atFrame(ui.next(), fo::ScriptedInput::keyUp("w"));
    ui.frames(2);
  }
}

}  // namespace
}  // namespace game::test
