#include "platform/render/render_system.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/decal_pass.h"
#include "platform/render/frame_common.h"
#include "platform/render/frame_target.h"
#include "platform/render/gl_mesh.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_pass.h"
#include "platform/render/model_pass.h"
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
      scaled_(std::make_unique<FrameTarget>()),
      meshes_(std::make_unique<MeshPass>()),
      models_(std::make_unique<ModelPass>()),
      terrain_(std::make_unique<TerrainPass>()),
      particles_(std::make_unique<ParticlePass>()),
      overlay_(std::make_unique<UiOverlay>()) {
  glGenVertexArrays(1, &emptyVao_);
}

RenderSystem::~RenderSystem() { glDeleteVertexArrays(1, &emptyVao_); }

bool RenderSystem::buildPrograms(std::string& error) {
  const bool gles = window_.isGles();
  lit_ = GlProgram::build("lit", shaders::kLitVertex, shaders::kLitFragment, gles, error);
  const std::string texturedLit = std::string(shaders::kTexturedDefine) + std::string(shaders::kLitFragment);
  if (lit_) model_ = GlProgram::build("model", shaders::kModelVertex, texturedLit, gles, error);
  // Materials without a texture skip its lookup: a cost per fragment in a software rasteriser.
  if (model_) modelFlat_ = GlProgram::build("model_flat", shaders::kModelVertex, shaders::kLitFragment, gles, error);
  if (modelFlat_) model_->bindBlock("Bones", 0);
  if (modelFlat_) modelFlat_->bindBlock("Bones", 0);
  if (modelFlat_) sky_ = GlProgram::build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles, error);
  if (sky_) particleProgram_ = GlProgram::build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles, error);
  if (particleProgram_) uiProgram_ = GlProgram::build("ui", shaders::kUiVertex, shaders::kUiFragment, gles, error);
  if (uiProgram_) decals_ = DecalPass::create(gles, error);
  return decals_ != nullptr;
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
  // The triangle lies on the far plane and goes after the opaque passes, so
  // the depth test (LEQUAL against the cleared 1.0) shades only the pixels
  // nothing covers; it writes no depth, as if it were the clear itself.
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void RenderSystem::drawCamera(const Camera& camera, bool isMain, bool cleared, std::vector<bool>* seen) {
  // A part-window camera draws (and clears) inside its rectangle alone.
  const bool part = !camera.fillsWindow();
  const int x = static_cast<int>(std::lround(camera.rect.x * frameWidth_));
  const int y = static_cast<int>(std::lround(camera.rect.y * frameHeight_));
  const int w = std::max(1, static_cast<int>(std::lround(camera.rect.z * frameWidth_)));
  const int h = std::max(1, static_cast<int>(std::lround(camera.rect.w * frameHeight_)));
  if (part) {
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
  }
  const float aspect = part ? static_cast<float>(w) / static_cast<float>(h)
                            : static_cast<float>(frameWidth_) / static_cast<float>(std::max(frameHeight_, 1));
  // The frame's opening clear already did this camera's when it is the first.
  if (!cleared) {
    switch (camera.clearFlags) {
      case ClearFlags::SolidColor:
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case ClearFlags::Sky:
      case ClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    }
  }
  const View view = makeView(camera, aspect, isMain);
  const LightSetup lights = pickLights(engine_, view.position);
  applyLitUniforms(*lit_, view, lights);

  stats_.terrainTiles += terrain_->draw(engine_, view, *lit_);
  meshes_->collect(view, renderers_, seen);
  stats_.meshDrawCalls += meshes_->drawOpaque(*lit_);
  applyLitUniforms(*model_, view, lights);
  applyLitUniforms(*modelFlat_, view, lights);
  const ModelPass::Stats models = models_->draw(engine_, view, *model_, *modelFlat_);
  stats_.modelDrawCalls += models.drawCalls;
  stats_.modelInstances += models.instances;
  stats_.modelLowDetail += models.lowDetail;
  stats_.modelBeyondDrawDistance += models.beyondDrawDistance;
  lit_->use();
  if (camera.clearFlags == ClearFlags::Sky) drawSky(camera, aspect);

  // Blended things read depth but leave it alone, so they never hide each other.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  stats_.decals += decals_->draw(engine_, view);
  stats_.meshDrawCalls += meshes_->drawTransparent(*lit_);
  stats_.particles += particles_->draw(engine_, view, *particleProgram_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (part) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frameWidth_, frameHeight_);
  }
}

// Mesa's software rasteriser turns a program into code for the state it is
// drawn in at its first draw, some milliseconds each. Drawing each pass's
// programs once in their passes' states, under an empty scissor that keeps
// every pixel as it was, does that while the first scene (the boot splash)
// is on screen instead of in the first frame of the next one.
void RenderSystem::warmUp(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const GpuVertex corners[3] = {{{0, 0, 0}, {0, 1, 0}, {255, 255, 255, 255}},
                                {{1, 0, 0}, {0, 1, 0}, {255, 255, 255, 255}},
                                {{0, 0, 1}, {0, 1, 0}, {255, 255, 255, 255}}};
  const uint32_t indices[3] = {0, 1, 2};
  InstanceBuffer instances;
  const MeshInstance one{Mat4(1), Vec4(1)};
  instances.upload({&one, 1});
  const GlMesh instanced(corners, indices, &instances);
  const GlMesh tile(corners, indices, nullptr);  // terrain tiles take their matrix as constants
  lit_->use();
  tile.draw(Mat4(1), Vec4(1));
  instanced.drawInstanced(1);
  sky_->use();
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_BLEND);
  lit_->use();
  instanced.drawInstanced(1);  // transparent meshes
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  ui::DrawList blank;
  blank.items.push_back({false, ui::DrawQuad{0, 0, 0, 0, Color{0, 0, 0, 0}}, {}});
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  overlay_->draw(blank, width, height, *uiProgram_);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::drawScene(int width, int height, std::vector<bool>* seen) {
  stats_ = {};
  frameWidth_ = width;
  frameHeight_ = height;
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // Cameras in ascending depth: the last draws on top.
  cameras_.clear();
  for (const Camera* c : LiveList<Camera>::all())
    if (&c->engine() == &engine_) cameras_.push_back(c);
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  // One clear opens the frame, in the first camera's colour when it asks
  // for one; black shows where no camera draws. A sky camera's geometry and
  // sky together cover every pixel, so its colour needs no clear.
  const Camera* first = cameras_.empty() ? nullptr : cameras_.front();
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (first && first->clearFlags == ClearFlags::SolidColor) {
    glClearColor(first->clearColor.r, first->clearColor.g, first->clearColor.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  } else if (!first || first->clearFlags != ClearFlags::Sky) {
    glClearColor(0, 0, 0, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);

  renderers_ = liveMeshRenderers(engine_);
  terrain_->beginFrame(engine_);
  const Camera* main = Camera::main(engine_);
  for (size_t i = 0; i < cameras_.size(); ++i) {
    const bool isMain = cameras_[i] == main;
    drawCamera(*cameras_[i], isMain, i == 0, isMain ? seen : nullptr);
  }
  stats_.cameras = static_cast<int>(cameras_.size());
}

void RenderSystem::drawOverlay(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  overlay_->draw(drawList_(), width, height, *uiProgram_);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void RenderSystem::drawFrame(int width, int height, std::vector<bool>* seen) {
  drawScene(width, height, seen);
  drawOverlay(width, height);
}

void RenderSystem::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

void RenderSystem::onRender() {
  const int width = std::max(window_.width(), 1), height = std::max(window_.height(), 1);
  shotWidth_ = width;
  shotHeight_ = height;
  // Straight into the window at full size: no offscreen copy on frames
  // nobody reads back. Below full size the view goes through a smaller
  // target stretched over the window, and the overlay over that.
  const int sw = std::max(1, static_cast<int>(std::lround(width * renderScale_)));
  const int sh = std::max(1, static_cast<int>(std::lround(height * renderScale_)));
  if (renderScale_ < 1 && scaled_->begin(sw, sh)) {
    drawScene(sw, sh, &seen_);
    scaled_->blitToWindow(width, height);
    drawOverlay(width, height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawFrame(width, height, &seen_);
  }
  window_.swapBuffers();
  drawnFrames_ = true;
  if (!warmedUp_) {  // after the first frame is shown
    warmedUp_ = true;
    warmUp(width, height);
  }

  // Visibility last: its callbacks may switch renderers on and off.
  for (size_t i = 0; i < renderers_.size(); ++i) {
    MeshRenderer* r = renderers_[i];
    if (r->isActiveAndEnabled()) r->updateVisibility(!cameras_.empty() && seen_[i]);
  }
}

bool RenderSystem::writeScreenshot(const std::string& path) {
  if (!drawnFrames_) {
    log::warn("screenshot ", path, " not written: no frame drawn yet");
    return false;
  }
  // After a swap the window's back buffer holds nothing defined, so the
  // last frame is drawn again, offscreen, from the state it was drawn from:
  // nothing has run since, and this pass changes no state of the game.
  const int width = shotWidth_, height = shotHeight_;
  if (!target_->begin(width, height)) {
    log::warn("screenshot ", path, " not written: the driver refused the offscreen frame");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  const FrameStats kept = stats_;
  drawFrame(width, height, nullptr);
  stats_ = kept;
  const std::vector<uint8_t> pixels = target_->readPixels();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!writePng(path.c_str(), width, height, pixels)) {
    log::warn("screenshot ", path, " could not be written");
    return false;
  }
  return true;
}

}  // namespace fo
