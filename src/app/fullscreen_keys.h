#pragma once
// The desktop's window shortcuts: F11 or Alt+Enter switch between a window
// and the whole screen, in menus and in play alike.
#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace fo::app {

class FullscreenKeys : public EngineSystem {
 public:
  FullscreenKeys(Engine& engine, Window& window);
  ~FullscreenKeys() override;
  FullscreenKeys(const FullscreenKeys&) = delete;
  FullscreenKeys& operator=(const FullscreenKeys&) = delete;

  void onFrame(float dt) override;

 private:
  Engine& engine_;
  Window& window_;
};

}  // namespace fo::app
