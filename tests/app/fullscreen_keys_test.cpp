/*
 * Feeds scripted key chords through the engine's frames to a hidden window and checks which of
 * them flip its fullscreen state, which carries over from one press to the next.
 */
#include <gtest/gtest.h>

#include "app/fullscreen_keys.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"

namespace fo::app {
namespace {

TEST(FullscreenKeys, F11AndAltEnterToggleTheWindowAndEnterAloneDoesNot) {
  WindowOptions o;
  o.hidden = true;
  std::unique_ptr<Window> window = Window::create(o);
  if (!window) GTEST_SKIP() << "no display";
  Engine engine;
  InputSystem input{engine};
  ScriptedInput script{engine, input};
  FullscreenKeys keys{engine, *window};
  auto press = [&](std::vector<std::string> chord) {
    // Keys go down on the coming frame and up on the one after, so three frames finish the chord
    // before the state is read.
    const uint64_t f = engine.time().frameCount + 1;
    for (const std::string& k : chord) script.atFrame(f, ScriptedInput::keyDown(k));
    for (const std::string& k : chord) script.atFrame(f + 1, ScriptedInput::keyUp(k));
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    return window->isFullscreen();
  };
  EXPECT_TRUE(press({"f11"}));
  EXPECT_FALSE(press({"left alt", "return"}));
  EXPECT_FALSE(press({"return"})) << "Enter alone is the menus'";
  EXPECT_TRUE(press({"right alt", "keypad enter"}));
  EXPECT_FALSE(press({"f11"}));
}

}  // namespace
}  // namespace fo::app
