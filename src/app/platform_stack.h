#pragma once
// Everything a running game needs around the engine: the window (when there
// is a display), physics, navigation, input, UI, audio and the renderer,
// made in dependency order and torn down in reverse.
#include <memory>

#include "app/fullscreen_keys.h"
#include "app/mouse_mode.h"
#include "app/options.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace fo::app {

class PlatformStack {
 public:
  // Opens a window unless options.headless (or no display is found: then
  // it warns once and runs headless).
  explicit PlatformStack(const Options& options);
  ~PlatformStack();

  Engine engine;  // first made, last gone
  std::unique_ptr<Window> window;  // nullptr when headless
  PhysicsSystem physics{engine};
  NavSystem nav{engine};
  InputSystem input{engine};
  UiSystem ui{engine, input};
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<MouseMode> mouseMode;  // with a window only
  std::unique_ptr<FullscreenKeys> fullscreenKeys;  // with a window only

  bool headless() const { return window == nullptr; }
  // Hands the window's pending events to input, UI and the engine's focus
  // notifications; returns false once the player closed the window.
  bool pumpEvents();
  // One window event: focus and pause go to the engine, the rest to input.
  // Returns false for a request to quit.
  bool dispatch(const InputEvent& e);
};

}  // namespace fo::app
