#include "platform/render/null_renderer.h"

#include "platform/render/frame_common.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_renderer.h"

namespace fo {

void NullRenderer::onFrame(float dt) { simulateParticles(engine_, dt); }

void NullRenderer::onRender() {
  // Every live renderer counts as seen, so only those not seen yet (just
  // switched on) have news; they are gathered first, since their callbacks
  // may switch renderers on or off.
  unseen_.clear();
  for (MeshRenderer* r : LiveList<MeshRenderer>::all())
    if (!r->isVisible() && &r->engine() == &engine_) unseen_.push_back(r);
  for (MeshRenderer* r : unseen_)
    if (r->isActiveAndEnabled()) r->updateVisibility(true);
}

bool NullRenderer::writeScreenshot(const std::string& path) {
  log::warn("screenshot ", path, " not written: headless runs draw no frames");
  return false;
}

}  // namespace fo
