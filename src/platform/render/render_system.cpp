#include "platform/render/render_system.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/frame_common.h"
#include "platform/render/frame_target.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_pass.h"
#include "platform/render/particle_pass.h"
#include "platform/render/shaders.h"
#include "platform/render/terrain_pass.h"
#include "platform/render/ui_overlay.h"
#include "platform/render/window.h"
#include "platform/ui/draw_list.h"

namespace fo {

std::unique_ptr<RenderSystem> RenderSystem::create(Engine& engine, Window& window, DrawListSource source) {
  if (!source) source = [&engine]() -> const ui::DrawList& { return ui::currentDrawList(engine); };
  std::unique_ptr<RenderSystem> r(new RenderSystem(engine, window, std::move(source)));
  std::string error;
  if (!r->buildPrograms(error)) {
    log::error("renderer: ", error);
    return nullptr;
  }
  return r;
}

RenderSystem::RenderSystem(Engine& engine, Window& window, DrawListSource source)
    : engine_(engine),
      window_(window),
      drawList_(std::move(source)),
      target_(std::make_unique<FrameTarget>()),
      meshes_(std::make_unique<MeshPass>()),
      terrain_(std::make_unique<TerrainPass>()),
      particles_(std::make_unique<ParticlePass>()),
      overlay_(std::make_unique<UiOverlay>()) {
  glGenVertexArrays(1, &emptyVao_);
}

RenderSystem::~RenderSystem() { glDeleteVertexArrays(1, &emptyVao_); }

bool RenderSystem::buildPrograms(std::string& error) {
  const bool gles = window_.isGles();
  lit_ = GlProgram::build("lit", shaders::kLitVertex, shaders::kLitFragment, gles, error);
  if (lit_) sky_ = GlProgram::build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles, error);
  if (sky_) particleProgram_ = GlProgram::build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles, error);
  if (particleProgram_) uiProgram_ = GlProgram::build("ui", shaders::kUiVertex, shaders::kUiFragment, gles, error);
  return uiProgram_ != nullptr;
}

void RenderSystem::onFrame(float dt) { simulateParticles(engine_, dt); }

void RenderSystem::drawSky(const Camera& camera, float aspect) {
  const Transform& tr = camera.transform();
  const float tanY = std::tan(glm::radians(glm::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  sky_->use();
  sky_->set("uRight", tr.right() * (tanY * aspect));
  sky_->set("uUp", tr.up() * tanY);
  sky_->set("uForward", tr.forward());
  sky_->set("uTop", Vec3(camera.skyTop.r, camera.skyTop.g, camera.skyTop.b));
  sky_->set("uHorizon", Vec3(camera.skyHorizon.r, camera.skyHorizon.g, camera.skyHorizon.b));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void RenderSystem::drawCamera(const Camera& camera, bool isMain, std::vector<bool>* seen) {
  const float aspect = static_cast<float>(target_->width()) / static_cast<float>(std::max(target_->height(), 1));
  switch (camera.clearFlags) {
    case ClearFlags::SolidColor:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Sky:
      glClear(GL_DEPTH_BUFFER_BIT);
      drawSky(camera, aspect);
      break;
    case ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }
  const View view = makeView(camera, aspect, isMain);
  applyLitUniforms(*lit_, view, pickLights(engine_, view.position));

  glDisable(GL_BLEND);
  stats_.terrainTiles += terrain_->draw(engine_, view, *lit_);
  meshes_->collect(view, renderers_, seen);
  stats_.meshDrawCalls += meshes_->drawOpaque(*lit_);

  // Blended things read depth but leave it alone, so they never hide each other.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  stats_.meshDrawCalls += meshes_->drawTransparent(*lit_);
  stats_.particles += particles_->draw(engine_, view, *particleProgram_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderSystem::onRender() {
  stats_ = {};
  const int width = std::max(window_.width(), 1), height = std::max(window_.height(), 1);
  if (!target_->begin(width, height)) {
    log::writeOnce("frame target", log::Level::Error, "renderer: the driver refused the offscreen frame");
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Cameras in ascending depth: the last (the main view) draws on top.
  std::vector<const Camera*> cameras;
  for (const Camera* c : LiveList<Camera>::all())
    if (&c->engine() == &engine_) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  renderers_ = liveMeshRenderers(engine_);
  terrain_->beginFrame(engine_);
  for (size_t i = 0; i < cameras.size(); ++i) {
    const bool isMain = i + 1 == cameras.size();
    drawCamera(*cameras[i], isMain, isMain ? &seen_ : nullptr);
  }
  stats_.cameras = static_cast<int>(cameras.size());

  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  overlay_->draw(drawList_(), width, height, *uiProgram_);
  glDisable(GL_BLEND);
  glBindVertexArray(0);

  target_->present();
  window_.swapBuffers();

  // Visibility last: its callbacks may switch renderers on and off.
  for (size_t i = 0; i < renderers_.size(); ++i) {
    MeshRenderer* r = renderers_[i];
    if (r->isActiveAndEnabled()) r->updateVisibility(!cameras.empty() && seen_[i]);
  }
}

bool RenderSystem::writeScreenshot(const std::string& path) {
  if (!target_->hasFrame()) {
    log::warn("screenshot ", path, " not written: no frame drawn yet");
    return false;
  }
  if (!writePng(path.c_str(), target_->width(), target_->height(), target_->readPixels())) {
    log::warn("screenshot ", path, " could not be written");
    return false;
  }
  return true;
}

}  // namespace fo
