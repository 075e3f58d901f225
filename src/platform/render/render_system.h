#pragma once
// The OpenGL renderer: each frame draws the sun's shadow map round the main
// camera (when the quality has shadows) and the offscreen pictures of the
// cameras that take them when due (CameraPictures), then every enabled
// camera in depth order (terrain, opaque meshes, models, sky, transparent
// meshes, particles; or its last picture), then the UI draw list, straight
// into the window. A
// screenshot draws the last frame again into an offscreen target and reads
// that back.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/draw_count.h"
#include "platform/render/renderer.h"

namespace fo {

namespace ui {
struct DrawList;
}
class Camera;
class CameraPictures;
class DecalPass;
class FrameTarget;
class GlProgram;
class MeshPass;
class MeshRenderer;
class ModelPass;
class NoiseTexture;
class ParticlePass;
class ShadowMap;
class TerrainCasters;
class TerrainPass;
class TerrainRenderer;
class UiOverlay;
struct LightSetup;
struct View;

class RenderSystem : public Renderer {
 public:
  // Where the overlay comes from; by default the engine's UI system.
  using DrawListSource = std::function<const ui::DrawList&()>;

  // nullptr (error logged) when a shader does not build on this context.
  // `window` must outlive the renderer. It starts at RenderQuality::current.
  static std::unique_ptr<RenderSystem> create(Engine& engine, Window& window, DrawListSource source = {});
  ~RenderSystem() override;

  void onFrame(float dt) override;
  void onRender() override;
  // The models the new scene leaves unused are freed, on the GPU and off
  // it, once its first frame has run.
  void onSceneLoaded() override;
  bool writeScreenshot(const std::string& path) override;
  bool drawsFrames() const override { return true; }
  void setQuality(const RenderQuality& quality) override;

  // What the last frame drew, for tests and the performance overlay.
  struct FrameStats {
    int cameras = 0;  // drawn: none under one that fills the window and clears it, but the main one
    int meshDrawCalls = 0;  // instanced batches
    int modelDrawCalls = 0;  // one per material of each skinned model, of each batch of props
    int modelInstances = 0;   // model renderers drawn
    int modelLowDetail = 0;   // of them, drawn with their low-detail model
    int modelBeyondDrawDistance = 0;  // in view, but further off than they are drawn or the fog ends
    int terrainTiles = 0;
    int particles = 0;
    int decals = 0;  // bullet holes
    int cameraPictures = 0;  // cameras' offscreen pictures drawn (see CameraPictures)
    DrawCount pictures;      // what those pictures drew, every pass
    bool shadowPass = false;  // the sun's shadow map was drawn
    // Into the shadow map: draw calls, model renderers, terrain tiles and
    // the triangles of meshes, models and terrain sent.
    int shadowDrawCalls = 0;
    int shadowModels = 0;
    int shadowTerrainTiles = 0;
    int shadowTriangles = 0;
    // What the main camera drew, pass by pass, and the overlay over it.
    struct Passes {
      DrawCount terrain, meshes, props, skinned, firstPerson, outlines, sky, particles, ui;
      DrawCount total() const;
    } main;
  };
  const FrameStats& lastFrame() const { return stats_; }

 private:
  RenderSystem(Engine& engine, Window& window, DrawListSource source);
  // The programs of `quality`'s variant; the old ones stay when one fails.
  bool buildPrograms(const RenderQuality& quality, std::string& error);
  // The sun's shadow map round the main camera; false when none was drawn.
  bool drawShadows(const Camera& main, const LightSetup& lights);
  // `shadows` false: every point in the light, and the map is not read.
  void applyShadowUniforms(const GlProgram& program, bool shadows) const;
  // Every camera, then the overlay, into the bound framebuffer; `seen` (may
  // be null) gets which renderers the main camera saw.
  void drawFrame(int width, int height, std::vector<bool>* seen);
  void drawScene(int width, int height, std::vector<bool>* seen);  // the cameras alone
  void drawOverlay(int width, int height);
  void drawCamera(const Camera& camera, bool isMain, bool cleared, std::vector<bool>* seen);
  void clearFor(const Camera& camera);
  // The passes of one view into the bound framebuffer and viewport.
  // `effects`: bullet holes and particles too. A picture kept for a while
  // leaves them out, or they would stand still in it.
  FrameStats::Passes drawView(const View& view, std::vector<bool>* seen, bool effects = true);
  // The cameras' offscreen pictures that are due, before the frame's clear.
  void drawPictures();
  struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;
    float aspect = 1;
    bool part = false;  // less than the whole window
  };
  Viewport viewportOf(const Camera& camera) const;
  void drawSky(const Camera& camera, float aspect, const LightSetup& lights);
  void warmUp(int width, int height);

  Engine& engine_;
  Window& window_;
  DrawListSource drawList_;
  struct Programs;
  std::unique_ptr<Programs> programs_;
  RenderQuality quality_;
  std::unique_ptr<FrameTarget> target_;  // screenshots
  std::unique_ptr<FrameTarget> scaled_;  // the 3D view below full size
  std::unique_ptr<ShadowMap> shadowMap_;
  std::unique_ptr<NoiseTexture> noise_;
  Mat4 shadowMatrix_{1};
  bool shadowsDrawn_ = false;  // this frame
  bool freeUnusedModels_ = false;  // a scene was loaded since the last frame
  float time_ = 0;             // seconds drawn, for the clouds' drift
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<ModelPass> models_;
  std::unique_ptr<TerrainPass> terrain_;
  std::unique_ptr<TerrainCasters> terrainCasters_;
  std::vector<const TerrainRenderer*> terrainRenderers_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<DecalPass> decals_;
  std::unique_ptr<CameraPictures> pictures_;
  std::unique_ptr<UiOverlay> overlay_;
  unsigned emptyVao_ = 0;  // core profiles draw nothing without a bound VAO
  std::vector<MeshRenderer*> renderers_;
  std::vector<bool> seen_;
  std::vector<const Camera*> cameras_;
  int frameWidth_ = 0, frameHeight_ = 0;  // of the last 3D view drawn
  bool warmedUp_ = false;
  int shotWidth_ = 0, shotHeight_ = 0;    // of the window at the last frame
  bool drawnFrames_ = false;
  FrameStats stats_;
};

}  // namespace fo
