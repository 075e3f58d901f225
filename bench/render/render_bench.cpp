// Frame cost of a scene of 2000 boxes at 1280x720: with the OpenGL renderer
// (Mesa's software rasteriser under Xvfb when run by hand) and with the null
// renderer, the render-free cost of the same frame. The empty scene shows
// the fixed cost of a frame (clear, sky, swap).
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace {

void buildBoxes(fo::Engine& engine, int boxes) {
  fo::Object& cam = engine.createObject("Camera");
  cam.transform().setLocalPosition({0, 12, -30});
  cam.transform().setLocalEulerAngles({20, 0, 0});
  cam.addComponent<fo::Camera>();
  engine.createObject("Sun").addComponent<fo::Light>().transform().setLocalEulerAngles({50, 30, 0});
  // A 50 x 40 field of crates in front of the camera, in four colours.
  for (int i = 0; i < boxes; ++i) {
    fo::Object& o = engine.createObject("Box");
    o.transform().setLocalPosition({static_cast<float>(i % 50) * 1.5f - 37, 0, static_cast<float>(i / 50) * 1.5f});
    o.transform().setLocalEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
    auto& r = o.addComponent<fo::MeshRenderer>();
    r.color = {0.3f + 0.2f * static_cast<float>(i % 4), 0.4f, 0.3f, 1};
  }
}

void frames(benchmark::State& state, fo::Engine& engine, fo::Renderer& renderer) {
  engine.addSystem(&renderer, fo::kRenderOrder);
  engine.frame(1.0f / 60);  // first frame builds the shared meshes
  for (auto _ : state) engine.frame(1.0f / 60);
  engine.removeSystem(&renderer);
}

void BM_FrameGl(benchmark::State& state) {
  fo::WindowOptions o;
  o.vsync = false;  // measure the work, not the display's refresh
  auto window = fo::Window::create(o);
  if (!window) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  fo::Engine engine;
  buildBoxes(engine, static_cast<int>(state.range(0)));
  auto renderer = fo::createRenderer(engine, window.get());
  frames(state, engine, *renderer);
}
// Real time: most of the work is on the rasteriser's threads, not this one.
BENCHMARK(BM_FrameGl)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_FrameNull(benchmark::State& state) {
  fo::Engine engine;
  buildBoxes(engine, static_cast<int>(state.range(0)));
  auto renderer = fo::createRenderer(engine, nullptr);
  frames(state, engine, *renderer);
}
BENCHMARK(BM_FrameNull)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
