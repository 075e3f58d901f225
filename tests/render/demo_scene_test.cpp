// The renderer's demo scene loads cleanly and draws with every kind of
// render component in it.
#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "render_support.h"

namespace fo::test {
namespace {

TEST(DemoScene, LoadsAndDrawsEveryKindOfRenderComponent) {
  registerComponentsOnce();
  Engine engine;
  const auto errors = engine.scenes().loadSceneFileNow(FO_CONTENT_DIR "/render/demo_render.json");
  // Checked before a window is asked for, so a broken scene file fails the test even where the
  // drawing part is skipped.
  ASSERT_TRUE(errors.empty()) << errors.front().text();
  FO_WINDOW_OR_SKIP(window, false);
  auto renderer = RenderSystem::create(engine, *window);
  ASSERT_NE(renderer, nullptr);
  engine.addSystem(renderer.get(), kRenderOrder);
  // Half a second of frames gives the particle systems time to emit, as the count below is taken
  // from the last frame alone.
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
  const auto& stats = renderer->lastFrame();
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_GT(stats.terrainTiles, 0);
  EXPECT_GT(stats.particles, 5);
  EXPECT_GE(stats.meshDrawCalls, 6) << "five primitive kinds and a transparent one";
  const std::string path = tempPath("demo.png");
  ASSERT_TRUE(renderer->writeScreenshot(path));
  // A frame that came out blank or in a few flat colours would fail here even if the draw counts
  // were right.
  EXPECT_GT(readPng(path).distinctColors(), 200);
}

}  // namespace
}  // namespace fo::test
