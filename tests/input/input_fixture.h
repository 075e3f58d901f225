/*
 * Events are queued with feed() and take effect in the frame that follows, so tests feed, step and
 * then ask the input system.
 */
#pragma once
// An engine with an InputSystem, stepped at 60 Hz, and event makers.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"

namespace fo::test {

class InputTest : public ::testing::Test {
 protected:
  void bind(std::string_view json) {
    std::vector<LoadError> errors;
    input.setBindings(input::parseBindings(json, "test.json", errors));
    // A failed assertion leaves only bind(), not the test that called it.
    ASSERT_TRUE(errors.empty()) << errors.front().text();
  }
  void frame() { engine.frame(1.0f / 60.0f); }
  void feedFrame(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) input.feed(e);
    frame();
  }
  static InputEvent padAxis(std::string axis, float v) {
    InputEvent e{InputEventKind::GamepadAxis, std::move(axis)};
    e.value = v;
    return e;
  }

  Engine engine;
  InputSystem input{engine};
};

using S = ScriptedInput;

}  // namespace fo::test
