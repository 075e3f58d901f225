#pragma once
// Timed device events for tests and the autoplay bot. Each event is fed to
// the InputSystem in the input phase of the frame it is due in (a frame
// number, or real seconds since the engine started), before the InputSystem
// applies its queue; with a fixed frame time a script replays identically.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_event.h"

namespace fo {

class InputSystem;

class ScriptedInput : public EngineSystem {
 public:
  static constexpr int kOrder = -200;  // feeds the InputSystem before it runs

  ScriptedInput(Engine& engine, InputSystem& input);
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // A raw event in frame `frame` (Engine time().frameCount, first frame 1).
  ScriptedInput& atFrame(uint64_t frame, InputEvent e);
  // A raw event in the first frame whose real time reaches `seconds`.
  ScriptedInput& atTime(double seconds, InputEvent e);

  // Event makers.
  static InputEvent keyDown(std::string key);
  static InputEvent keyUp(std::string key);
  static InputEvent buttonDown(std::string namedButton);  // a named button, whatever binds it
  static InputEvent buttonUp(std::string namedButton);
  static InputEvent axis(std::string name, float value);
  static InputEvent touchDown(int64_t finger, Vec2 at);
  static InputEvent touchMove(int64_t finger, Vec2 at);
  static InputEvent touchUp(int64_t finger, Vec2 at);
  static InputEvent mouseMove(Vec2 at, Vec2 delta);
  static InputEvent mouseDown(int button, Vec2 at);
  static InputEvent mouseUp(int button, Vec2 at);
  static InputEvent padDown(std::string padButton);  // "a", "dpup", "start", ...
  static InputEvent padUp(std::string padButton);
  static InputEvent padAxis(std::string axis, float value);  // "leftx", "righttrigger", ...; -1..1

  bool finished() const { return nextFrame_ == byFrame_.size() && nextTime_ == byTime_.size(); }
  void onInput() override;

 private:
  // Steps in due order; ties keep the order they were added in.
  template <class When>
  struct Step {
    When when;
    InputEvent event;
  };
  template <class When>
  static void insert(std::vector<Step<When>>& steps, size_t played, When when, InputEvent e);

  Engine& engine_;
  InputSystem& input_;
  std::vector<Step<uint64_t>> byFrame_;
  std::vector<Step<double>> byTime_;
  size_t nextFrame_ = 0, nextTime_ = 0;
};

}  // namespace fo
