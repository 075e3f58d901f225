#include "platform/render/null_renderer.h"

#include "platform/render/frame_common.h"
#include "platform/render/mesh_renderer.h"

namespace fo {

void NullRenderer::onFrame(float dt) { simulateParticles(engine_, dt); }

void NullRenderer::onRender() {
  for (MeshRenderer* r : liveMeshRenderers(engine_))
    if (r->isActiveAndEnabled()) r->updateVisibility(true);
}

bool NullRenderer::writeScreenshot(const std::string& path) {
  log::warn("screenshot ", path, " not written: headless runs draw no frames");
  return false;
}

}  // namespace fo
