#pragma once
// The game's view of input: the current InputSystem's named buttons and
// axes. With no InputSystem every query reads false / 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace fo {
class InputSystem;
}

namespace fo::input {

// A named button or axis of the current InputSystem, its name looked up
// once per system rather than on every read: components that poll input
// each frame keep one per name.
class Named {
 public:
  const std::string& name() const { return name_; }

 protected:
  explicit Named(std::string name) : name_(std::move(name)) {}
  // The current system, with id_ this name's id in it; nullptr without one.
  const InputSystem* resolve(bool axis) const;
  mutable uint32_t id_ = 0;

 private:
  std::string name_;
  mutable uint64_t serial_ = 0;  // of the system id_ belongs to
};

class Button : public Named {
 public:
  explicit Button(std::string name) : Named(std::move(name)) {}
  bool held() const;
  bool wentDown() const;  // this frame only
  bool wentUp() const;
};

class Axis : public Named {
 public:
  explicit Axis(std::string name) : Named(std::move(name)) {}
  float value() const;
};

bool held(std::string_view button);
bool wentDown(std::string_view button);  // this frame only
bool wentUp(std::string_view button);
float axis(std::string_view name);
void setAxis(std::string_view name, float value);
// An on-screen twin of a named button presses or lets go of it: the change
// counts from the next input phase, as a device's would, so a tap within
// one frame still goes down and up once.
void pressButton(std::string_view button, bool down);
bool keyHeld(std::string_view key);
bool keyWentDown(std::string_view key);
bool mouseHeld(int button);
Vec2 mousePosition();

}  // namespace fo::input
