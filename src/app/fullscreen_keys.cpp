/*
 * Registers itself with the engine for its own lifetime, so the engine must outlive it, and polls
 * the current input system each frame.
 */
#include "app/fullscreen_keys.h"

#include "platform/input/input_system.h"

namespace fo::app {

FullscreenKeys::FullscreenKeys(Engine& engine, Window& window) : engine_(engine), window_(window) {
  engine_.addSystem(this, 50);
}

FullscreenKeys::~FullscreenKeys() { engine_.removeSystem(this); }

void FullscreenKeys::onFrame(float) {
  const InputSystem* in = InputSystem::current();
  if (!in) return;
  // Alt counts while held but Enter only on its press, so holding both toggles once.
  const bool alt = in->keyHeld("left alt") || in->keyHeld("right alt");
  const bool enter = in->keyWentDown("return") || in->keyWentDown("keypad enter");
  if (in->keyWentDown("f11") || (alt && enter)) window_.toggleFullscreen();
}

}  // namespace fo::app
