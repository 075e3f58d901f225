#pragma once
// A player's hands on the shipped UI through scripted devices: mouse
// clicks and drags on objects by path, key and pad presses, each a frame
// down and a frame up, so they reach the game the way a real device's do.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_fixture.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_rect.h"

namespace game::test {

struct UiDriver {
  explicit UiDriver(Game& game) : g(game), in(game.engine(), game.stack->input) {}

  void frames(int n) {
    for (int i = 0; i < n; ++i) g.engine().frame(kDt);
  }
  uint64_t next() const { return g.engine().time().frameCount + 1; }

  // The window rectangle of the object at `path`; fails the test when it is
  // missing or hidden.
  fo::ui::ScreenRect rectOf(const std::string& path) {
    fo::Object* o = g.engine().findByName(path);
    if (!o || !o->activeInHierarchy() || !o->getComponent<fo::UiRect>()) {
      ADD_FAILURE() << path << " is not on screen";
      return {};
    }
    return o->getComponent<fo::UiRect>()->rect();
  }
  // Left click at `fraction` across the object (0.5: its centre).
  void click(const std::string& path, float fraction = 0.5f) {
    const fo::ui::ScreenRect r = rectOf(path);
    const fo::Vec2 at{r.x + r.w * fraction, r.y + r.h * 0.5f};
    in.atFrame(next(), fo::ScriptedInput::mouseMove(at, {0, 0}));
    in.atFrame(next(), fo::ScriptedInput::mouseDown(1, at));
    in.atFrame(next() + 1, fo::ScriptedInput::mouseUp(1, at));
    frames(3);
  }
  void key(const std::string& name) {
    in.atFrame(next(), fo::ScriptedInput::keyDown(name));
    in.atFrame(next() + 1, fo::ScriptedInput::keyUp(name));
    frames(3);
  }
  void pad(const std::string& button) {
    in.atFrame(next(), fo::ScriptedInput::padDown(button));
    in.atFrame(next() + 1, fo::ScriptedInput::padUp(button));
    frames(3);
  }
  bool shown(const std::string& path) {
    fo::Object* o = g.engine().findByName(path);
    return o && o->activeInHierarchy();
  }

  Game& g;
  fo::ScriptedInput in;
};

}  // namespace game::test
