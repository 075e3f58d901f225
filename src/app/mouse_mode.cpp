#include "app/mouse_mode.h"

#include "platform/fps/player_controller.h"
#include "platform/input/input_system.h"

namespace fo::app {

MouseMode::MouseMode(Engine& engine, Window* window) : engine_(engine), window_(window) {
  engine_.addSystem(this, 50);
}

MouseMode::~MouseMode() {
  capture(false);
  engine_.removeSystem(this);
}

void MouseMode::onSceneLoaded() { sceneHasPlayer_ = engine_.findComponent<PlayerController>(true) != nullptr; }

void MouseMode::onFrame(float) {
  const InputSystem* input = InputSystem::current();
  const bool focused = !input || input->focused();
  const bool want = sceneHasPlayer_ && focused && engine_.timeScale() > 0;
  if (want != captured_) capture(want);
}

void MouseMode::capture(bool on) {
  // A driver without relative mode (offscreen) keeps the cursor; the game
  // still turns with absolute motion, and clicks are still the game's.
  if (window_ && (on || captured_)) window_->setRelativeMouse(on);
  if (InputSystem* input = InputSystem::current()) input->setMouseCaptured(on);
  captured_ = on;
}

}  // namespace fo::app
