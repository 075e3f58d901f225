/*
 * Chooses the renderer: the GL one when there is a window and its creation succeeds, otherwise the
 * null one, so callers always receive a renderer.
 */
#include "platform/engine/log.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"

namespace fo {

std::unique_ptr<Renderer> createRenderer(Engine& engine, Window* window) {
  if (window)
    if (auto gl = RenderSystem::create(engine, *window)) return gl;
  log::writeOnce("null renderer", log::Level::Info, "no window: running with the null renderer, nothing is drawn");
  return std::make_unique<NullRenderer>(engine);
}

}  // namespace fo
