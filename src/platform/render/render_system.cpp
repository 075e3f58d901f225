#include "platform/render/render_system.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/assets/model.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_pictures.h"
#include "platform/render/decal_pass.h"
#include "platform/render/frame_common.h"
#include "platform/render/frame_target.h"
#include "platform/render/gl_mesh.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_pass.h"
#include "platform/render/model_pass.h"
#include "platform/render/noise_texture.h"
#include "platform/render/particle_pass.h"
#include "platform/render/shaders.h"
#include "platform/render/shadow_map.h"
#include "platform/render/terrain_casters.h"
#include "platform/render/terrain_pass.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/ui_overlay.h"
#include "platform/render/window.h"
#include "platform/ui/draw_list.h"

namespace fo {

namespace {
// Texture units: models' base colour maps take 0.
constexpr int kShadowUnit = 1, kNoiseUnit = 2, kNormalUnit = 3;

std::string variantDefines(const RenderQuality& q) {
  std::string d;
  if (q.vertexLighting) d += "#define VERTEX_LIGHTS\n";
  if (q.shadowMapSize > 0) d += q.shadowTaps >= 4 ? "#define SHADOWS\n#define SHADOW_TAPS 4\n" : "#define SHADOWS\n#define SHADOW_TAPS 1\n";
  return d;
}

// Which programs a quality compiles: levels that differ in nothing here share them.
bool sameVariant(const RenderQuality& a, const RenderQuality& b) {
  return a.vertexLighting == b.vertexLighting && (a.shadowMapSize > 0) == (b.shadowMapSize > 0) &&
         (a.shadowMapSize == 0 || (a.shadowTaps >= 4) == (b.shadowTaps >= 4)) && a.effects == b.effects;
}

// Maps every point beyond the map's depth: nothing is in shadow.
Mat4 noShadowMatrix() {
  Mat4 m(0);
  m[3] = Vec4(0, 0, 2, 1);
  return m;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

RenderQuality withinLimits(RenderQuality q) {
  q.scale = std::clamp(q.scale, 0.25f, 1.0f);
  q.lodScale = std::clamp(q.lodScale, 0.1f, 4.0f);
  return q;
}
}  // namespace

struct RenderSystem::Programs {
  RenderQuality quality;
  std::unique_ptr<GlProgram> lit, terrain, model, modelFlat, depthMesh, depthModel, sky, particle, ui;
  std::unique_ptr<GlProgram> modelNormal;  // normal-mapped materials; none with lighting per vertex
  std::unique_ptr<GlProgram> outline;      // skinned models' silhouette lines

  // The programs that light, shadow and fog what they draw; modelNormal may be missing.
  std::array<const GlProgram*, 5> litPrograms() const {
    return {lit.get(), terrain.get(), model.get(), modelFlat.get(), modelNormal.get()};
  }
};

std::unique_ptr<RenderSystem> RenderSystem::create(Engine& engine, Window& window, DrawListSource source) {
  if (!source) source = [&engine]() -> const ui::DrawList& { return ui::currentDrawList(engine); };
  std::unique_ptr<RenderSystem> r(new RenderSystem(engine, window, std::move(source)));
  // The programs of the quality the game runs at, set before the renderer
  // is made: building another level's first would leave its memory behind.
  r->quality_ = withinLimits(RenderQuality::current);
  std::string error;
  if (!r->buildPrograms(r->quality_, error)) {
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
      shadowMap_(std::make_unique<ShadowMap>()),
      noise_(std::make_unique<NoiseTexture>()),
      meshes_(std::make_unique<MeshPass>()),
      models_(std::make_unique<ModelPass>()),
      terrain_(std::make_unique<TerrainPass>()),
      terrainCasters_(std::make_unique<TerrainCasters>()),
      particles_(std::make_unique<ParticlePass>()),
      overlay_(std::make_unique<UiOverlay>()) {
  glGenVertexArrays(1, &emptyVao_);
}

RenderSystem::~RenderSystem() { glDeleteVertexArrays(1, &emptyVao_); }

bool RenderSystem::buildPrograms(const RenderQuality& quality, std::string& error) {
  const bool gles = window_.isGles();
  const std::string lit = variantDefines(quality);
  const std::string terrain = lit + (quality.effects ? "#define TERRAIN_DETAIL\n" : "");
  const std::string model = lit + "#define TEXTURED\n";
  constexpr std::string_view depth = "#define DEPTH_ONLY\n";
  auto p = std::make_unique<Programs>();
  p->quality = quality;
  auto build = [&](std::unique_ptr<GlProgram>& slot, std::string_view name, const std::string& vertex,
                   const std::string& fragment) {
    if (error.empty()) slot = GlProgram::build(name, vertex, fragment, gles, error);
    return slot != nullptr;
  };
  using namespace shaders;
  build(p->lit, "lit", litVertexSource(lit, kLitVertex), litFragmentSource(lit));
  build(p->terrain, "terrain", litVertexSource(terrain, kLitVertex), litFragmentSource(terrain));
  build(p->model, "model", litVertexSource(model, kModelVertex), litFragmentSource(model));
  // Materials without a texture skip its lookup: a cost per fragment in a software rasteriser.
  build(p->modelFlat, "model_flat", litVertexSource(lit, kModelVertex), litFragmentSource(lit));
  if (!quality.vertexLighting) {
    const std::string bent = model + "#define NORMAL_MAP\n";
    build(p->modelNormal, "model_normal", litVertexSource(bent, kModelVertex), litFragmentSource(bent));
  }
  build(p->depthMesh, "shadow caster", litVertexSource(depth, kLitVertex), std::string(kDepthFragment));
  build(p->depthModel, "shadow caster model", litVertexSource(depth, kModelVertex), std::string(kDepthFragment));
  build(p->sky, "sky", std::string(kSkyVertex), (quality.effects ? "#define CLOUDS\n" : "") + std::string(kSkyFragment));
  build(p->particle, "particle", std::string(kParticleVertex), std::string(kParticleFragment));
  build(p->outline, "outline", std::string(kOutlineVertex), std::string(kOutlineFragment));
  if (!build(p->ui, "ui", std::string(kUiVertex), std::string(kUiFragment))) return false;
  p->model->bindBlock("Bones", 0);
  p->modelFlat->bindBlock("Bones", 0);
  if (p->modelNormal) {
    p->modelNormal->bindBlock("Bones", 0);
    p->modelNormal->use();
    p->modelNormal->set("uNormalMap", kNormalUnit);
  }
  p->depthModel->bindBlock("Bones", 0);
  p->outline->bindBlock("Bones", 0);
  for (const GlProgram* program : p->litPrograms()) {
    if (!program) continue;
    program->use();
    program->set("uShadowMap", kShadowUnit);
    program->set("uDetail", kNoiseUnit);
  }
  p->sky->use();
  p->sky->set("uClouds", kNoiseUnit);
  if (!decals_) decals_ = DecalPass::create(gles, error);
  if (!decals_) return false;
  if (!pictures_) pictures_ = CameraPictures::create(gles, error);
  if (!pictures_) return false;
  programs_ = std::move(p);
  // Every program is linked: the driver may drop its compiler's built-in
  // library (megabytes in Mesa) until a quality change compiles again.
  // Desktop GL has the call from 4.1 or with the ES 2 compatibility extension.
  if (gles || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();
  return true;
}

void RenderSystem::setQuality(const RenderQuality& quality) {
  quality_ = withinLimits(quality);
  if (programs_ && sameVariant(programs_->quality, quality_)) return;
  std::string error;
  if (!buildPrograms(quality_, error)) log::error("renderer: graphics quality kept its old shaders: ", error);
}

DrawCount RenderSystem::FrameStats::Passes::total() const {
  DrawCount sum;
  for (const DrawCount* d : {&terrain, &meshes, &props, &skinned, &firstPerson, &outlines, &sky, &particles, &ui}) sum += *d;
  return sum;
}

void RenderSystem::onSceneLoaded() { freeUnusedModels_ = true; }

void RenderSystem::onFrame(float dt) {
  simulateParticles(engine_, dt);
  time_ += dt;
}

bool RenderSystem::drawShadows(const Camera& main, const LightSetup& lights) {
  const int size = std::clamp(quality_.shadowMapSize, 64, 4096);
  const float range = std::max(quality_.shadowRange, 1.0f);
  const Transform& tr = main.transform();
  // The box sits ahead of the player, where the view looks.
  Vec3 ahead(tr.forward().x, 0, tr.forward().z);
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) * (range * 0.5f) : Vec3(0);
  const Vec3 focus = tr.position() + ahead;
  const Mat4 lightViewProjection = ShadowMap::fit(focus, lights.direction, range, size);
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  if (!shadowMap_->begin(size)) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    return false;
  }
  const View sun{main, lightViewProjection, Frustum(lightViewProjection), focus - lights.direction * (range * 2),
                 tr.right(), tr.up(), lights.direction, 1, false, 0, 0};
  // Depth slopes away from the sun on grazing faces: push them back a little.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  const Programs& p = *programs_;
  p.depthMesh->use();
  p.depthMesh->set("uViewProj", lightViewProjection);
  meshes_->collect(sun, renderers_, nullptr);
  const DrawCount meshes = meshes_->drawShadowCasters(*p.depthMesh);
  stats_.shadowDrawCalls += meshes.drawCalls;
  stats_.shadowTriangles += meshes.triangles;
  terrainRenderers_.clear();
  for (const TerrainRenderer* r : LiveList<TerrainRenderer>::all())
    if (&r->engine() == &engine_) terrainRenderers_.push_back(r);
  const TerrainCasters::Stats ground = terrainCasters_->draw(terrainRenderers_, sun);
  stats_.shadowTerrainTiles += ground.tiles;
  stats_.shadowDrawCalls += ground.tiles;
  stats_.shadowTriangles += ground.triangles;
  p.depthModel->use();
  p.depthModel->set("uViewProj", lightViewProjection);
  // A shadow smaller than about two texels is lost in the lookups' filter.
  const float texel = 2 * range / static_cast<float>(size);
  const ModelPass::Stats models = models_->drawCasters(engine_, sun, tr.position(), texel, *p.depthModel);
  stats_.shadowDrawCalls += models.props.drawCalls + models.skinned.drawCalls;
  stats_.shadowModels += models.instances;
  stats_.shadowTriangles += models.props.triangles + models.skinned.triangles;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  shadowMatrix_ = ShadowMap::textureMatrix(lightViewProjection);
  return true;
}

void RenderSystem::applyShadowUniforms(const GlProgram& program, bool shadows) const {
  if (quality_.shadowMapSize <= 0) return;
  const float texel = 1.0f / static_cast<float>(std::max(shadowMap_->size(), 1));
  program.set("uShadowMatrix", shadowsDrawn_ && shadows ? shadowMatrix_ : noShadowMatrix());
  program.set("uShadowTexel", texel);
  program.set("uShadowOffset", 3.0f * quality_.shadowRange * texel);
}

void RenderSystem::drawSky(const Camera& camera, float aspect, const LightSetup& lights) {
  const Transform& tr = camera.transform();
  const float tanY = std::tan(glm::radians(glm::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const GlProgram& sky = *programs_->sky;
  sky.use();
  sky.set("uRight", tr.right() * (tanY * aspect));
  sky.set("uUp", tr.up() * tanY);
  sky.set("uForward", tr.forward());
  sky.set("uTop", rgb(camera.skyTop));
  sky.set("uHorizon", rgb(camera.skyHorizon));
  sky.set("uSunDir", -lights.direction);
  sky.set("uSunColor", glm::min(lights.color, Vec3(1)));
  sky.set("uFogColor", Vec4(rgb(camera.fogColor), camera.fog ? 1.0f : 0.0f));
  sky.set("uCloudCover", std::clamp(camera.cloudCover, 0.0f, 1.0f));
  sky.set("uTime", time_);
  // The triangle lies on the far plane and goes after the opaque passes, so
  // the depth test (LEQUAL against the cleared 1.0) shades only the pixels
  // nothing covers; it writes no depth, as if it were the clear itself.
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

RenderSystem::Viewport RenderSystem::viewportOf(const Camera& camera) const {
  Viewport v;
  v.part = !camera.fillsWindow();
  v.x = static_cast<int>(std::lround(camera.rect.x * frameWidth_));
  v.y = static_cast<int>(std::lround(camera.rect.y * frameHeight_));
  v.w = std::max(1, static_cast<int>(std::lround(camera.rect.z * frameWidth_)));
  v.h = std::max(1, static_cast<int>(std::lround(camera.rect.w * frameHeight_)));
  v.aspect = v.part ? static_cast<float>(v.w) / static_cast<float>(v.h)
                    : static_cast<float>(frameWidth_) / static_cast<float>(std::max(frameHeight_, 1));
  return v;
}

void RenderSystem::drawCamera(const Camera& camera, bool isMain, bool cleared, std::vector<bool>* seen) {
  // A part-window camera draws (and clears) inside its rectangle alone.
  const Viewport vp = viewportOf(camera);
  if (vp.part) {
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    glEnable(GL_SCISSOR_TEST);
  }
  const bool shown = CameraPictures::takesPictures(camera) && pictures_->show(camera, vp.aspect, quality_.drawDistance);
  if (shown && seen) seen->assign(renderers_.size(), false);  // a picture sees nothing live
  if (!shown) {
    // The frame's opening clear already did this camera's when it is the first.
    if (!cleared) clearFor(camera);
    View view = makeView(camera, vp.aspect, isMain, quality_.drawDistance);
    view.lodScale = quality_.lodScale;
    view.outlineDistance = quality_.outlineDistance;
    drawView(view, seen);
  }
  if (vp.part) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frameWidth_, frameHeight_);
  }
}

void RenderSystem::clearFor(const Camera& camera) {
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

RenderSystem::FrameStats::Passes RenderSystem::drawView(const View& view, std::vector<bool>* seen, bool effects) {
  const Camera& camera = view.camera;
  const LightSetup lights = pickLights(engine_, view.position);
  const Programs& p = *programs_;
  for (const GlProgram* program : p.litPrograms()) {
    if (!program) continue;
    applyLitUniforms(*program, view, lights);
    applyShadowUniforms(*program, !view.coarse);
  }

  FrameStats::Passes drawn;
  p.terrain->use();
  drawn.terrain = terrain_->draw(engine_, view, *p.terrain);
  p.lit->use();
  meshes_->collect(view, renderers_, seen);
  drawn.meshes = meshes_->drawOpaque(*p.lit);
  p.model->use();
  const ModelPass::Stats models =
      models_->draw(engine_, view, *p.model, *p.modelFlat, p.modelNormal.get(), view.coarse ? nullptr : p.outline.get());
  drawn.props = models.props;
  drawn.skinned = models.skinned;
  drawn.firstPerson = models.firstPerson;
  drawn.outlines = models.outlines;
  stats_.modelInstances += models.instances;
  stats_.modelLowDetail += models.lowDetail;
  stats_.modelBeyondDrawDistance += models.beyondDrawDistance;
  if (camera.clearFlags == ClearFlags::Sky) {
    drawSky(camera, view.aspect, lights);
    drawn.sky.addDraw(3, 3);
  }

  // Blended things read depth but leave it alone, so they never hide each other.
  p.lit->use();
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (effects) stats_.decals += decals_->draw(engine_, view);
  p.lit->use();
  drawn.meshes += meshes_->drawTransparent(*p.lit);
  if (const int n = effects ? particles_->draw(engine_, view, *p.particle) : 0; n > 0) {
    stats_.particles += n;
    drawn.particles.addDraw(6, 6, n);  // a quad of six corners each
  }
  stats_.terrainTiles += drawn.terrain.drawCalls;
  stats_.meshDrawCalls += drawn.meshes.drawCalls;
  stats_.modelDrawCalls +=
      drawn.props.drawCalls + drawn.skinned.drawCalls + drawn.firstPerson.drawCalls + drawn.outlines.drawCalls;
  if (view.isMain) stats_.main = drawn;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return drawn;
}

void RenderSystem::drawPictures() {
  pictures_->keepOnly(cameras_);
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  bool drew = false;
  for (const Camera* camera : cameras_) {
    if (!CameraPictures::takesPictures(*camera)) continue;
    const std::optional<View> view = pictures_->begin(*camera, viewportOf(*camera).aspect, time_, quality_.drawDistance);
    if (!view) continue;
    // A picture is opaque: a camera that clears nothing shows its own colour.
    if (camera->clearFlags == ClearFlags::Sky) {
      glClear(GL_DEPTH_BUFFER_BIT);
    } else {
      glClearColor(camera->clearColor.r, camera->clearColor.g, camera->clearColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Faces turned away from the camera lie under those turned towards it
    // (the projection's handedness makes the latter GL's back faces): the
    // rasteriser drops the former before sorting triangles into its tiles.
    if (view->coarse) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
    }
    stats_.pictures += drawView(*view, nullptr, false).total();
    glDisable(GL_CULL_FACE);
    ++stats_.cameraPictures;
    drew = true;
  }
  if (!drew) return;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(0, 0, frameWidth_, frameHeight_);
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
  const Programs& p = *programs_;
  p.terrain->use();
  tile.draw(Mat4(1), Vec4(1));
  p.lit->use();
  instanced.drawInstanced(1);
  p.sky->use();
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_BLEND);
  p.lit->use();
  instanced.drawInstanced(1);  // transparent meshes
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  ui::DrawList blank;
  blank.items.push_back({false, ui::DrawQuad{0, 0, 0, 0, Color{0, 0, 0, 0}}, {}});
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  overlay_->draw(blank, width, height, *p.ui);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::drawScene(int width, int height, std::vector<bool>* seen) {
  stats_ = {};
  frameWidth_ = width;
  frameHeight_ = height;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // Cameras in ascending depth: the last draws on top.
  cameras_.clear();
  for (const Camera* c : LiveList<Camera>::all())
    if (&c->engine() == &engine_) cameras_.push_back(c);
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Under a camera that fills the window and clears it (a kill cam over the
  // player's view) the others are hidden whole: only the main one still
  // draws, for what it sees.
  const Camera* main = Camera::main(engine_);
  const auto top = std::find_if(cameras_.rbegin(), cameras_.rend(), [](const Camera* c) {
    return c->fillsWindow() && c->clearFlags != ClearFlags::DepthOnly;
  });
  if (top != cameras_.rend())
    cameras_.erase(std::remove_if(cameras_.begin(), top.base() - 1, [main](const Camera* c) { return c != main; }),
                   top.base() - 1);

  renderers_ = liveMeshRenderers(engine_);
  terrain_->beginFrame(engine_);
  noise_->bind(kNoiseUnit);
  // The sun's shadows are drawn once, round the main camera, for every
  // camera, before the frame's own clear: the software rasteriser then
  // clears and draws the frame in one go rather than storing the clear and
  // loading it back.
  shadowsDrawn_ = false;
  if (quality_.shadowMapSize > 0 && main) {
    const LightSetup lights = pickLights(engine_, main->transform().position());
    if (lights.sun && glm::length(lights.color) > 0) shadowsDrawn_ = drawShadows(*main, lights);
  }
  stats_.shadowPass = shadowsDrawn_;
  if (shadowsDrawn_) shadowMap_->bindTexture(kShadowUnit);
  // Offscreen pictures go before the frame's clear, like the shadow map.
  drawPictures();
  glViewport(0, 0, width, height);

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
  if (const int quads = overlay_->draw(drawList_(), width, height, *programs_->ui); quads > 0)
    stats_.main.ui.addDraw(6, 6, quads);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void RenderSystem::drawFrame(int width, int height, std::vector<bool>* seen) {
  drawScene(width, height, seen);
  drawOverlay(width, height);
}

void RenderSystem::onRender() {
  // After the new scene's first frame, whose starts spawn what it fights with.
  if (freeUnusedModels_) {
    models_->freeUnused();
    releaseUnusedModels();
    freeUnusedModels_ = false;
  }
  const int width = std::max(window_.width(), 1), height = std::max(window_.height(), 1);
  shotWidth_ = width;
  shotHeight_ = height;
  // Straight into the window at full size: no offscreen copy on frames
  // nobody reads back. Below full size the view goes through a smaller
  // target stretched over the window, and the overlay over that.
  const int sw = std::max(1, static_cast<int>(std::lround(width * quality_.scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(height * quality_.scale)));
  if (quality_.scale < 1 && scaled_->begin(sw, sh)) {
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
