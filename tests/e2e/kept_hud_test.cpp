// The shipped level's HUD keeps its layout and draw list between frames:
// through a fight they stay what laying out and drawing afresh give, and after the HUD changes (the
// window resized, the mirrored set of controls swapped in) a touch on the
// fire button still presses it where it now is.
#include <functional>

#include "e2e/ui_driver.h"
#include "game/controls/input_control.h"
#include "support/kept_ui.h"

namespace game::test {
namespace {

TEST(KeptHud, StaysAsAFreshLayoutThroughAFightAndItsTouchesLandAfterChanges) {
  Game g;
  g.start(1, 1);
  UiDriver ui(g);
  // The soldiers close in and shoot, the mini map's dots move, the counters tick.
  for (int second = 0; second < 4; ++second) {
    ui.frames(60);
    fo::test::expectAsFresh(g.engine(), "after " + std::to_string(second + 1) + " s");
  }

  struct Case {
    const char* what;
    std::function<void()> change;
    const char* fire;
  };
  fo::InputEvent resize{fo::InputEventKind::WindowResized, ""};
  resize.x = 960;
  resize.y = 600;
  const Case cases[] = {
      {"as it starts", [] {}, "Player/TouchControls/A/Fire"},
      {"the window resized", [&] { ui.in.atFrame(ui.next(), resize); }, "Player/TouchControls/A/Fire"},
      {"the mirrored set", [&] { ui.click("Player/TouchControls/A/TopBar/Layout"); },
       "Player/TouchControls/B/Fire"},
  };
  int finger = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    ui.frames(2);
    fo::test::expectAsFresh(g.engine(), c.what);
    const fo::Vec2 at = ui.rectOf(c.fire).center();
    ui.in.atFrame(ui.next(), fo::ScriptedInput::touchDown(finger, at));
    ui.frames(1);
    EXPECT_TRUE(InputControl::ins->fireHold) << "the touch lands on the fire button";
    ui.in.atFrame(ui.next(), fo::ScriptedInput::touchUp(finger++, at));
    ui.frames(2);
    EXPECT_FALSE(InputControl::ins->fireHold);
  }
}

}  // namespace
}  // namespace game::test
