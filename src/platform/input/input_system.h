#pragma once
// Device state for the frame and the named buttons and axes the game reads.
// The window feeds events between frames; the input phase applies them, so
// a key pressed and released between two frames still went down (and up)
// for exactly one frame.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/bindings.h"
#include "platform/input/device_use.h"
#include "platform/input/input_event.h"

namespace fo {

class InputSystem : public EngineSystem {
 public:
  static constexpr int kOrder = -100;  // before the UI and everything else

  // Joins `engine`'s systems at kOrder and leaves them when destroyed. The
  // newest InputSystem is the one fo::input:: functions read.
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  static InputSystem* current();

  // Replaces the bindings; returns the file's errors (empty when clean).
  std::vector<LoadError> loadBindings(const std::string& file);
  void setBindings(input::Bindings b);
  const input::Bindings& bindings() const { return bindings_; }

  // Queues a device event for the next input phase.
  void feed(const InputEvent& e);
  void onInput() override;

  // --- Named buttons and axes. An unknown name reads false / 0 (and is
  // logged once).
  bool held(std::string_view button) const;
  bool wentDown(std::string_view button) const;  // this frame only
  bool wentUp(std::string_view button) const;
  // A button name resolved once, to read it each frame without looking the
  // name up. Ids stay valid for this system's life, across new bindings; a
  // name bound later reads as bound from then on.
  using ButtonId = uint32_t;
  ButtonId buttonId(std::string_view button) const;
  bool held(ButtonId button) const;
  bool wentDown(ButtonId button) const;
  bool wentUp(ButtonId button) const;
  // An axis name resolved once, the same way.
  using AxisId = uint32_t;
  AxisId axisId(std::string_view name) const;
  float axis(AxisId name) const;
  void setAxis(AxisId name, float value);
  // Told apart from systems made since at the same address (ids are per system).
  uint64_t serial() const { return serial_; }
  float axis(std::string_view name) const;
  // A value added to the named axis until set again (the on-screen joystick
  // writes "Joystick Move X/Y" here); the name need not be bound.
  void setAxis(std::string_view name, float value);
  // Multiplies mouse motion in the mouse x / y axes (settings), > 0.
  void setMouseSensitivity(float s) { mouseSensitivity_ = s > 0 ? s : mouseSensitivity_; }
  float mouseSensitivity() const { return mouseSensitivity_; }
  // While the mouse is captured for looking, its buttons are the game's
  // (fire, zoom) and its position means nothing: the UI leaves it alone.
  void setMouseCaptured(bool on) { mouseCaptured_ = on; }
  bool mouseCaptured() const { return mouseCaptured_; }

  // --- Raw device state.
  bool keyHeld(std::string_view key) const;
  bool keyWentDown(std::string_view key) const;
  bool keyWentUp(std::string_view key) const;
  bool mouseHeld(int button) const;  // 1 left, 2 middle, 3 right
  Vec2 mousePosition() const { return mousePosition_; }  // window pixels
  Vec2 mouseDelta() const { return mouseDelta_; }        // this frame, pixels
  float scrollDelta() const { return scroll_; }          // wheel steps this frame
  float gamepadAxis(std::string_view axis) const;
  bool gamepadHeld(std::string_view button) const;
  bool quitRequested() const { return quit_; }
  int padsConnected() const { return pads_; }
  // Asks the pads to rumble (0..1, seconds); the window takes the request.
  struct Rumble {
    float strength = 0, seconds = 0;
  };
  void rumble(float strength, float seconds) { rumble_ = {strength, seconds}; ++rumbles_; }
  Rumble takeRumble() { return std::exchange(rumble_, {}); }
  int rumblesAsked() const { return rumbles_; }  // since the start
  // The device the player used last (touch until another is used).
  InputDevice lastDevice() const { return lastDevice_; }
  bool focused() const { return focused_; }

  // Every event applied in this frame's input phase, in order (the UI reads
  // touches, clicks and resizes from here).
  const std::vector<InputEvent>& frameEvents() const { return frame_; }

 private:
  struct ButtonState {
    bool held = false, down = false, up = false;
    bool bound = false;     // the bindings name it
    bool queued = false;    // in toUpdate_ this frame
    size_t binding = 0;     // its entry in bindings_.buttons
    const std::string* name = nullptr;  // its key in ids_
    mutable bool warned = false;        // read while unbound, and logged
  };
  void apply(const InputEvent& e);
  void press(std::set<std::string, std::less<>>& held, std::set<std::string, std::less<>>& went,
             const std::string& name);
  void releaseAll();
  bool controlHeld(const input::Control& c) const;
  bool controlWentDown(const input::Control& c) const;
  float axisSource(const input::AxisSource& s) const;
  void updateButtons();
  ButtonId bind(const std::string& name, size_t binding);
  // Queues for this frame's update the buttons a control of `device` named
  // `name` presses (an event reached it).
  void touch(input::Control::Device device, std::string_view name);
  void queue(ButtonId id);
  const ButtonState* findBound(std::string_view name) const;  // nullptr when not bound
  const ButtonState* findButton(std::string_view name) const;  // logs an unknown name
  const ButtonState* boundState(ButtonId id) const;
  void warnUnknown(std::string_view kind, std::string_view name) const;

  Engine& engine_;
  InputSystem* previous_ = nullptr;
  input::Bindings bindings_;
  std::vector<InputEvent> queue_, frame_;
  // Names resolve once to ids (hashed, found from a string_view without
  // making a string); each frame updates only the buttons an event reached
  // and those held or changed last frame, never every bound button.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  mutable std::unordered_map<std::string, ButtonId, NameHash, std::equal_to<>> ids_;
  mutable std::vector<ButtonState> states_;  // by id
  // The buttons each device control presses, "<device> <name>" as the key.
  std::unordered_map<std::string, std::vector<ButtonId>, NameHash, std::equal_to<>> pressedBy_;
  std::vector<ButtonId> toUpdate_;
  std::string touchKey_;  // storage for touch()'s key
  uint64_t serial_ = 0;
  struct AxisState {
    const std::string* name = nullptr;  // its key in axisIds_
    const std::vector<input::AxisSource>* sources = nullptr;  // its bindings, if bound
    bool isSet = false;  // setAxis gave it a value
    float set = 0;
    mutable bool warned = false;
  };
  mutable std::unordered_map<std::string, AxisId, NameHash, std::equal_to<>> axisIds_;
  mutable std::vector<AxisState> axes_;  // by id
  std::set<std::string, std::less<>> scriptedHeld_, scriptedDown_;
  std::set<std::string, std::less<>> keys_, keysDown_, keysUp_;
  std::set<std::string, std::less<>> pad_, padDown_, padUp_;
  std::map<std::string, float, std::less<>> padAxes_, padAxesBefore_;
  std::set<int> mouse_, mouseDown_, mouseUp_;
  Vec2 mousePosition_{0, 0}, mouseDelta_{0, 0};
  float scroll_ = 0;
  float mouseSensitivity_ = 1;
  bool quit_ = false, focused_ = true;
  bool mouseCaptured_ = false;
  InputDevice lastDevice_ = InputDevice::Touch;
  int pads_ = 0;
  Rumble rumble_;
  int rumbles_ = 0;
};

}  // namespace fo
