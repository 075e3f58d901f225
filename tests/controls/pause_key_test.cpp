// Escape pauses a running level and resumes a paused one, through the
// level controller's own pause and resume.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "game/controls/player_level_link.h"
#include "game/flow/gamecontroller.h"

namespace game::test {
namespace {

TEST(PauseKey, PausesARunningLevelAndResumesAPausedOne) {
  ControlsFixture f;
  std::vector<fo::LoadError> errors;
  f.input.setBindings(fo::input::parseBindings(R"({"buttons": {"Pause": ["key escape"]}})", "test", errors));
  ASSERT_TRUE(errors.empty());
  fo::Object& level = f.engine.createObject("Level");
  level.setActive(false);  // its fields in place before it is created
  auto& controller = level.addComponent<gamecontroller>();
  for (const char* name : {"Complete", "Fail", "Pause"}) {
    fo::Object& panel = f.engine.createObject(name, &level);
    panel.setActive(false);
    controller.main_menu.push_back(&panel);
  }
  level.setActive(true);
  f.player.addComponent<PlayerLevelLink>();
  f.seconds(0.1f);
  ASSERT_EQ(gamecontroller::instance.get(), &controller);

  auto press = [&] {
    f.input.feed({fo::InputEventKind::KeyDown, "escape"});
    f.engine.frame(ControlsFixture::kDt);
    f.input.feed({fo::InputEventKind::KeyUp, "escape"});
    f.engine.frame(ControlsFixture::kDt);
  };
  press();
  EXPECT_EQ(f.engine.timeScale(), 0);
  EXPECT_TRUE(controller.main_menu[gamecontroller::kPausePanel]->activeSelf());
  press();
  EXPECT_EQ(f.engine.timeScale(), 1);
  EXPECT_FALSE(controller.main_menu[gamecontroller::kPausePanel]->activeSelf());

  controller.isLevelFail = true;  // a failing level is not paused
  press();
  EXPECT_FALSE(controller.main_menu[gamecontroller::kPausePanel]->activeSelf());
  gamecontroller::instance.reset();
}

}  // namespace
}  // namespace game::test
