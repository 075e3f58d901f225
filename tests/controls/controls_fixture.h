#pragma once
// A player object with the package's player controller and the input
// bridge, an input system with the named buttons the bridge polls, and a
// 60 Hz frame stepper.
#include "game/controls/input_control.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"

namespace game::test {

struct ControlsFixture {
  fo::Engine engine;
  fo::InputSystem input{engine};
  fo::ScriptedInput script{engine, input};
  fo::Object& player = engine.createObject("Player");
  fo::PlayerController& controller = player.addComponent<fo::PlayerController>();
  InputControl& bridge = player.addComponent<InputControl>();

  ControlsFixture() {
    fo::input::Bindings b;
    for (const char* n : {"Left", "Right", "Forward", "Back", "Sprint"}) b.buttons.push_back({n, {}});
    input.setBindings(b);
    engine.frame(kDt);  // starts everything
  }
  static constexpr float kDt = 1.0f / 60.0f;
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.frame(kDt);
  }
  double now() const { return engine.time().gameTime; }
};

}  // namespace game::test
