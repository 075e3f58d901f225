#pragma once
// The renderer of headless runs: draws nothing, still moves particles, and
// counts every enabled mesh renderer as seen, so game code that waits for
// its object to become visible runs as it would on screen.
#include <vector>

#include "platform/render/renderer.h"

namespace fo {

class MeshRenderer;

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Engine& engine) : engine_(engine) {}
  void onFrame(float dt) override;
  void onRender() override;
  bool writeScreenshot(const std::string& path) override;
  bool drawsFrames() const override { return false; }

 private:
  Engine& engine_;
  std::vector<MeshRenderer*> unseen_;  // kept to reuse its room
};

}  // namespace fo
