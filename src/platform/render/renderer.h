#pragma once
// The renderer the app plugs into the engine: the OpenGL one when there is a
// window, else the null one. Both simulate particles and tell renderers
// when they become visible, so the game behaves the same with or without a
// display.
//
//   auto window = fo::Window::create(options);          // nullptr: headless
//   auto renderer = fo::createRenderer(engine, window.get());
//   engine.addSystem(renderer.get(), fo::kRenderOrder);
//   ... each frame: window->pollEvents(sink); engine.frame(dt);
//   renderer->writeScreenshot("shot.png");               // the last frame
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/render_quality.h"

namespace fo {

class Window;

// After the UI system (order 0), which builds the draw list the renderer
// puts over the 3D view.
inline constexpr int kRenderOrder = 100;

class Renderer : public EngineSystem {
 public:
  // Writes the last drawn frame to a PNG file. False, with a logged reason,
  // when nothing was drawn (the null renderer) or the file cannot be made.
  virtual bool writeScreenshot(const std::string& path) = 0;
  // False for the null renderer.
  virtual bool drawsFrames() const = 0;
  // Draws the 3D view at `quality.scale` (0.25 to 1) of the window's width
  // and height, stretched to fill it (the UI keeps the full size), with
  // that level's shadows, draw distance and effects. Screenshots are drawn
  // at full size whatever the scale. Nothing for the null renderer.
  virtual void setQuality(const RenderQuality& quality) { (void)quality; }
};

// The OpenGL renderer drawing into `window`, or the null renderer when
// `window` is nullptr or the GL setup fails (logged once).
std::unique_ptr<Renderer> createRenderer(Engine& engine, Window* window);

// Adds Camera, MeshRenderer, ModelRenderer, TerrainRenderer, Light and ParticleSystem to
// the component registry.
void registerRenderComponents();

}  // namespace fo
