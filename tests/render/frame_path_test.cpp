// Frames go straight to the window and a screenshot draws the last one again
// offscreen: the picture must match the newest frame, leave the game's
// state alone, and the cameras' clears and the sky must cover what they did
// when every camera cleared for itself.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "render_support.h"

namespace fo::test {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kMagenta{1, 0, 1, 1}, kBlack{0, 0, 0, 1};

Camera& addCamera(Engine& engine, ClearFlags flags, float depth, Color color) {
  Camera& c = engine.createObject("Camera").addComponent<Camera>();
  c.clearFlags = flags;
  c.depth = depth;
  c.clearColor = color;
  c.skyTop = c.skyHorizon = color;  // one flat sky colour to look for
  c.fog = false;
  return c;
}

Image shoot(RenderSystem& renderer, const std::string& name) {
  const std::string path = tempPath(name);
  EXPECT_TRUE(renderer.writeScreenshot(path));
  return readPng(path);
}

void expectColor(const Image& img, int x, int y, Color want, const std::string& what) {
  const Color c = img.at(x, y);
  EXPECT_NEAR(c.r, want.r, 0.02f) << what;
  EXPECT_NEAR(c.g, want.g, 0.02f) << what;
  EXPECT_NEAR(c.b, want.b, 0.02f) << what;
}

TEST(FramePath, CameraStacksClearAndDrawSkyAsEachCameraAsks) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, false);
  struct Cam {
    ClearFlags flags;
    Color color;
  };
  struct Case {
    const char* what;
    std::vector<Cam> cameras;  // in ascending depth
    Color centre;
  };
  const Case cases[] = {
      {"one solid colour camera", {{ClearFlags::SolidColor, kRed}}, kRed},
      {"a depth-only camera keeps what the one below drew",
       {{ClearFlags::SolidColor, kRed}, {ClearFlags::DepthOnly, kGreen}},
       kRed},
      {"a lone depth-only camera leaves black", {{ClearFlags::DepthOnly, kGreen}}, kBlack},
      {"a solid camera covers a sky below it", {{ClearFlags::Sky, kMagenta}, {ClearFlags::SolidColor, kGreen}}, kGreen},
      {"a sky camera covers a solid one below it",
       {{ClearFlags::SolidColor, kGreen}, {ClearFlags::Sky, kMagenta}},
       kMagenta},
  };
  for (const Case& c : cases) {
    Engine engine;
    for (size_t i = 0; i < c.cameras.size(); ++i)
      addCamera(engine, c.cameras[i].flags, static_cast<float>(i), c.cameras[i].color);
    auto renderer = RenderSystem::create(engine, *window);
    ASSERT_NE(renderer, nullptr);
    engine.addSystem(renderer.get(), kRenderOrder);
    engine.frame(1.0f / 60);
    const Image img = shoot(*renderer, "stack.png");
    ASSERT_EQ(img.width, kWidth) << c.what;
    expectColor(img, kWidth / 2, kHeight / 2, c.centre, c.what);
    expectColor(img, 3, 3, c.centre, std::string(c.what) + ", corner");
    engine.removeSystem(renderer.get());
  }
}

// A kill cam over the player's view: what lies under a camera that fills
// the window and clears it is not drawn at all; a part-window one above
// still is.
TEST(FramePath, CamerasUnderOneThatCoversTheWindowAreNotDrawn) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, false);
  Engine engine;
  addCamera(engine, ClearFlags::Sky, 0, kRed);
  addCamera(engine, ClearFlags::SolidColor, 1, kMagenta);
  addCamera(engine, ClearFlags::Sky, 2, kGreen);  // the main one: the highest filling the window
  Camera& inset = addCamera(engine, ClearFlags::SolidColor, 3, kBlack);
  inset.rect = {0, 0, 0.25f, 0.25f};
  auto renderer = RenderSystem::create(engine, *window);
  ASSERT_NE(renderer, nullptr);
  engine.addSystem(renderer.get(), kRenderOrder);
  engine.frame(1.0f / 60);
  EXPECT_EQ(renderer->lastFrame().cameras, 2);
  const Image img = shoot(*renderer, "covered.png");
  expectColor(img, kWidth / 2, kHeight / 2, kGreen, "the covering camera");
  expectColor(img, 3, kHeight - 3, kBlack, "the inset over it");
  engine.removeSystem(renderer.get());
}

TEST(FramePath, ScreenshotShowsTheNewestFrameAndChangesNothing) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, false);
  Engine engine;
  Camera& camera = addCamera(engine, ClearFlags::Sky, 0, kMagenta);
  Object& box = engine.createObject("Box");
  box.transform().setLocalPosition({0, 0, 5});
  box.addComponent<MeshRenderer>().color = kRed;
  auto& probe = box.addComponent<VisibilityProbe>();
  auto renderer = RenderSystem::create(engine, *window);
  ASSERT_NE(renderer, nullptr);
  engine.addSystem(renderer.get(), kRenderOrder);
  EXPECT_FALSE(renderer->writeScreenshot(tempPath("none.png"))) << "no frame drawn yet";

  engine.frame(1.0f / 60);
  Image img = shoot(*renderer, "first.png");
  EXPECT_GT(img.at(kWidth / 2, kHeight / 2).r, 0.3f) << "the box, over which the sky must not draw";
  EXPECT_LT(img.at(kWidth / 2, kHeight / 2).b, 0.2f);
  expectColor(img, 3, 3, kMagenta, "sky around the box");

  // The next frames change the picture; each shot must follow.
  camera.clearFlags = ClearFlags::SolidColor;
  camera.clearColor = kGreen;
  engine.frame(1.0f / 60);
  const RenderSystem::FrameStats before = renderer->lastFrame();
  const std::vector<std::string> events = probe.events;
  img = shoot(*renderer, "second.png");
  expectColor(img, 3, 3, kGreen, "the newer frame's clear");
  EXPECT_EQ(renderer->lastFrame().meshDrawCalls, before.meshDrawCalls);
  EXPECT_EQ(renderer->lastFrame().cameras, before.cameras);
  EXPECT_EQ(probe.events, events) << "a screenshot reports no visibility changes";

  box.transform().setLocalPosition({0, 0, -5});  // behind the camera
  engine.frame(1.0f / 60);
  img = shoot(*renderer, "third.png");
  expectColor(img, kWidth / 2, kHeight / 2, kGreen, "the box has left the view");
  EXPECT_EQ(probe.events, (std::vector<std::string>{"visible", "invisible"}));
}

}  // namespace
}  // namespace fo::test
