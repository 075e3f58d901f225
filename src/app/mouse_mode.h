#pragma once
// Desktop mouse look: while a level is being played (there is a player and
// game time runs) the cursor is hidden and the mouse turns the view; on
// menus, panels and the pause screen (time stopped) the cursor comes back
// for the buttons.
#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace fo::app {

class MouseMode : public EngineSystem {
 public:
  MouseMode(Engine& engine, Window& window);
  ~MouseMode() override;
  MouseMode(const MouseMode&) = delete;
  MouseMode& operator=(const MouseMode&) = delete;

  void onSceneLoaded() override;
  void onFrame(float dt) override;

 private:
  Engine& engine_;
  Window& window_;
  bool sceneHasPlayer_ = false;
  bool relative_ = false;
};

}  // namespace fo::app
