/*
 * Feeds device events frame by frame and checks what named buttons and axes report. A button joins
 * all its controls, so it goes down with the first and up with the last, while an axis adds up its
 * sources. The later tests use the free functions, which reach the fixture's system through
 * InputSystem::current().
 */
#include "input_fixture.h"
#include "platform/input/input.h"

namespace fo::test {
namespace {

// Horizontal has a key pair and a stick so that the tests can see two sources add up and cancel.
constexpr const char* kBindings = R"({
  "buttons": {"Jump": ["key space", "gamepad a"], "Fire": ["mouse 1", "gamepad righttrigger"],
              "Next": ["mouse wheelup"]},
  "axes": {"Horizontal": [{"negative": "key a", "positive": "key d"}, {"axis": "gamepad leftx", "deadzone": 0.2}],
           "Mouse X": [{"axis": "mouse x", "scale": 0.5}]}
})";

class NamedInput : public InputTest {
 protected:
  void SetUp() override { bind(kBindings); }
  // Puts one frame's state into letters: D went down, H held, U went up. A press and release
  // within one frame gives "DU", without the H.
  std::string jump() const {
    return std::string(input.wentDown("Jump") ? "D" : "") + (input.held("Jump") ? "H" : "") +
           (input.wentUp("Jump") ? "U" : "");
  }
};

TEST_F(NamedInput, ButtonGoesDownForOneFrameAndUpOnRelease) {
  std::vector<std::string> trace;
  feedFrame({S::keyDown("space")});
  trace.push_back(jump());
  feedFrame({S::keyDown("space")});  // key repeat changes nothing
  trace.push_back(jump());
  feedFrame({S::keyUp("space")});
  trace.push_back(jump());
  frame();
  trace.push_back(jump());
  EXPECT_EQ(trace, (std::vector<std::string>{"DH", "H", "U", ""}));
}

TEST_F(NamedInput, TapBetweenFramesStillGoesDownAndUp) {
  feedFrame({S::keyDown("space"), S::keyUp("space")});
  EXPECT_EQ(jump(), "DU");
  frame();
  EXPECT_EQ(jump(), "");
}

// The pad's press is no new edge, and letting go of the key is no release, because one control
// still holds the button.
TEST_F(NamedInput, SecondDeviceOnAHeldButtonIsNoNewPress) {
  feedFrame({S::keyDown("space")});
  feedFrame({{InputEventKind::GamepadButtonDown, "a"}});
  EXPECT_EQ(jump(), "H");
  feedFrame({S::keyUp("space")});
  EXPECT_EQ(jump(), "H") << "the pad still holds it";
  feedFrame({{InputEventKind::GamepadButtonUp, "a"}});
  EXPECT_EQ(jump(), "U");
}

TEST_F(NamedInput, AxesAndEdgesFromOtherDevices) {
  // The stick's 0.1 lies below the dead zone of 0.2 and counts as 0. The mouse moved 4, times the
  // scale 0.5, gives 2; sensitivity 3 then makes it 6 without a new frame.
  feedFrame({S::mouseDown(1, {5, 5}), padAxis("leftx", 0.1f), S::mouseMove({9, 5}, {4, 0})});
  EXPECT_TRUE(input.wentDown("Fire"));
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0) << "inside the dead zone";
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2);
  input.setMouseSensitivity(3);
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 6);

  // Key d gives 1 and the stick 0.5, together 1.5: the sum is not cut to 1, and the stick's value
  // is not rescaled for its dead zone.
  feedFrame({S::keyDown("d"), padAxis("leftx", 0.5f), padAxis("righttrigger", 0.8f)});
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.5f);
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0) << "mouse motion lasts one frame";
  EXPECT_FALSE(input.wentDown("Fire")) << "the trigger pressed a button the mouse held";

  feedFrame({S::mouseUp(1, {9, 5}), S::keyDown("a"), padAxis("leftx", 0)});
  EXPECT_TRUE(input.held("Fire")) << "trigger past half way";
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0) << "a and d cancel";

  // A wheel step has no release event, so the button goes down for one frame and up in the next by
  // itself.
  InputEvent wheel{InputEventKind::MouseWheel, ""};
  wheel.dy = 1;
  feedFrame({wheel});
  EXPECT_TRUE(input.wentDown("Next"));
  frame();
  EXPECT_TRUE(input.wentUp("Next"));
}

TEST_F(NamedInput, FocusLossReleasesEverythingHeld) {
  feedFrame({S::keyDown("space"), S::mouseDown(1, {0, 0})});
  // No key or mouse release is fed; losing the focus alone must produce them.
  feedFrame({{InputEventKind::FocusLost, ""}});
  EXPECT_TRUE(input.wentUp("Jump"));
  EXPECT_FALSE(input.held("Fire"));
  EXPECT_FALSE(input.keyHeld("space"));
}

TEST_F(NamedInput, SetAxisHoldsAndAddsToBoundSources) {
  input::setAxis("Joystick Move X", 0.25f);
  frame();
  frame();
  EXPECT_FLOAT_EQ(input::axis("Joystick Move X"), 0.25f);
  // The set value of -0.5 is added to the 1 from key d, giving 0.5.
  input::setAxis("Horizontal", -0.5f);
  feedFrame({S::keyDown("d")});
  EXPECT_FLOAT_EQ(input::axis("Horizontal"), 0.5f);
}

TEST_F(NamedInput, UnknownNamesReadNothingAndWarnOnce) {
  log::forgetOnceKeys();
  std::vector<std::string> warnings;
  log::Sink old = log::setSink([&](log::Level, std::string_view m) { warnings.emplace_back(m); });
  EXPECT_FALSE(input::held("Jupm"));
  EXPECT_FALSE(input::wentDown("Jupm"));
  EXPECT_FLOAT_EQ(input::axis("Horizntal"), 0);
  log::setSink(old);
  // "Jupm" was asked for twice but warned about once, and the misspelled axis gives the second
  // warning.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"Jupm\""), std::string::npos);
}

// This test uses no fixture, so it relies on the systems of earlier tests having cleared current()
// when they were destroyed.
TEST(InputWithoutSystem, FreeFunctionsReadNothing) {
  ASSERT_EQ(InputSystem::current(), nullptr);
  EXPECT_FALSE(input::held("Fire"));
  EXPECT_FLOAT_EQ(input::axis("Horizontal"), 0);
  input::setAxis("Horizontal", 1);  // no system: nothing to write, nothing breaks
}

}  // namespace
}  // namespace fo::test
