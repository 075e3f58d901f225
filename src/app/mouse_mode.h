#pragma once
// Desktop mouse look: while a level is being played (there is a player and
// game time runs) the mouse is captured: the cursor is hidden, the mouse
// turns the view and its buttons are the game's, never the on-screen
// buttons'. On menus, panels and the pause screen (time stopped) the cursor
// comes back for the buttons.
#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace fo::app {

class MouseMode : public EngineSystem {
 public:
  // `window` may be nullptr (headless): the capture then only tells input.
  MouseMode(Engine& engine, Window* window);
  ~MouseMode() override;
  MouseMode(const MouseMode&) = delete;
  MouseMode& operator=(const MouseMode&) = delete;

  bool captured() const { return captured_; }

  void onSceneLoaded() override;
  void onFrame(float dt) override;

 private:
  void capture(bool on);

  Engine& engine_;
  Window* window_;
  bool sceneHasPlayer_ = false;
  bool captured_ = false;
};

}  // namespace fo::app
