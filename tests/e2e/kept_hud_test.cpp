// The shipped level's HUD keeps its layout between frames: through a
// fight it stays what a fresh layout gives, and after the HUD changes (the
// window resized, the mirrored set of controls swapped in) a touch on the
// fire button still presses it where it now is.
#include <functional>

#include "e2e/ui_driver.h"
#include "game/controls/input_control.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace game::test {
namespace {

// Every node of the kept layout where a fresh one puts it.
void expectAsFresh(Game& g, const std::string& when) {
  const fo::UiSystem& ui = *fo::UiSystem::of(g.engine());
  const fo::UiLayout fresh(g.engine(), ui.screenWidth(), ui.screenHeight());
  const auto& kept = ui.layout().nodes();
  ASSERT_EQ(kept.size(), fresh.nodes().size()) << when;
  for (size_t i = 0; i < kept.size(); ++i) {
    const fo::UiLayout::Node& k = kept[i];
    const fo::UiLayout::Node& f = fresh.nodes()[i];
    ASSERT_EQ(k.object, f.object) << when << ": node " << i;
    EXPECT_TRUE(k.rect.x == f.rect.x && k.rect.y == f.rect.y && k.rect.w == f.rect.w && k.rect.h == f.rect.h)
        << when << ": " << f.object->path();
  }
}

TEST(KeptHud, StaysAsAFreshLayoutThroughAFightAndItsTouchesLandAfterChanges) {
  Game g;
  g.start(1, 1);
  UiDriver ui(g);
  // The soldiers close in and shoot, the mini map's dots move, the counters tick.
  for (int second = 0; second < 4; ++second) {
    ui.frames(60);
    expectAsFresh(g, "after " + std::to_string(second + 1) + " s");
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
    expectAsFresh(g, c.what);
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
