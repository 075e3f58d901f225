// Whole frames through the screenshot path: a scene and a UI draw list come
// out at the pixels they should, with both GL flavours.
#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/draw_list.h"
#include "render_support.h"

namespace fo::test {
namespace {

// Absolute limits, so the red must be strong as well as dominant: (0.5, 0.1, 0.1) passes, (0.3, 0,
// 0) does not.
bool reddish(Color c) { return c.r > 0.4f && c.g < 0.25f && c.b < 0.25f; }
// Green is judged mostly against the other two channels, so lighting may shift the shade: (0.2,
// 0.35, 0.1) passes because 0.35 exceeds 0.2 * 1.5 = 0.3.
bool greenish(Color c) { return c.g > 0.25f && c.g > c.r * 1.5f && c.g > c.b * 1.5f; }

class SceneRender : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { registerComponentsOnce(); }
  Engine engine;
};

TEST_P(SceneRender, BoxAndTerrainLandAtTheirScreenPlaces) {
  FO_WINDOW_OR_SKIP(window, GetParam());
  const auto errors = engine.scenes().loadSceneFileNow(FO_SOURCE_DIR "/tests/render/fixtures/red_box.json");
  ASSERT_TRUE(errors.empty()) << errors.front().text();
  auto renderer = RenderSystem::create(engine, *window);
  ASSERT_NE(renderer, nullptr) << "every shader builds on this context";
  engine.addSystem(renderer.get(), kRenderOrder);
  engine.frame(1.0f / 60);
  engine.frame(1.0f / 60);

  const std::string path = tempPath(GetParam() ? "gles.png" : "gl.png");
  ASSERT_TRUE(renderer->writeScreenshot(path));
  const Image img = readPng(path);
  // The samples below are placed by kWidth and kHeight, so a picture of another size ends the test
  // here.
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  EXPECT_GT(img.distinctColors(), 20) << "sky gradient, lit faces and terrain, not one flat colour";
  const Color centre = img.at(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(reddish(centre)) << centre.r << " " << centre.g << " " << centre.b;
  // Rows count from the top of the picture, so this is near its bottom edge and the sky sample at
  // row 4 near its top.
  const Color ground = img.at(kWidth / 2, kHeight - 6);
  EXPECT_TRUE(greenish(ground)) << ground.r << " " << ground.g << " " << ground.b;
  const Color sky = img.at(kWidth / 2, 4);
  EXPECT_GT(sky.b, sky.r) << "the top of the picture is sky";
  EXPECT_EQ(renderer->lastFrame().meshDrawCalls, 1);
  EXPECT_GT(renderer->lastFrame().terrainTiles, 0);
}

INSTANTIATE_TEST_SUITE_P(GlFlavours, SceneRender, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Gles3" : "Gl33Core"; });

ui::DrawItem quad(float x, float y, float w, float h, Color c, ui::Shape shape = ui::Shape::Rect,
                  ui::Fill fill = ui::Fill::None, float amount = 1) {
  ui::DrawItem item{};
  item.isText = false;
  item.quad = {x, y, w, h, c, shape, fill, amount};
  return item;
}

TEST(UiOverlay, ShapesFillsAndTextAppearAtTheirPixels) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, false);
  Engine engine;
  Object& cam = engine.createObject("Camera");
  Camera& camera = cam.addComponent<Camera>();
  // A black background lets the probes below tell drawn from undrawn by brightness alone.
  camera.clearFlags = ClearFlags::SolidColor;
  camera.clearColor = {0, 0, 0, 1};

  ui::DrawList list;
  list.screenWidth = kWidth;
  list.screenHeight = kHeight;
  const Color blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  list.items.push_back(quad(20, 20, 60, 40, blue));
  list.items.push_back(quad(100, 20, 60, 60, white, ui::Shape::Circle));
  // Half of a 60-wide quad at x = 180 is lit up to x = 210; the probes at 190 and 230 lie on
  // either side of that edge.
  list.items.push_back(quad(180, 20, 60, 40, white, ui::Shape::Rect, ui::Fill::Horizontal, 0.5f));
  // The circle is centred on (280, 50) with radius 30. Both of its probes are about 21 from the
  // centre, so the dark one is dark because of the fill, not the outline.
  list.items.push_back(quad(250, 20, 60, 60, white, ui::Shape::Circle, ui::Fill::Radial, 0.25f));
  ui::DrawItem text{};
  text.isText = true;
  text.text = {20, 150, 280, 60, "Field Ops\n123", 24, white, ui::Align::Center, true};
  list.items.push_back(text);

  // The callback hands out a reference to the local list, which therefore has to outlive the
  // renderer; declaring it first ensures that.
  auto renderer = RenderSystem::create(engine, *window, [&list]() -> const ui::DrawList& { return list; });
  ASSERT_NE(renderer, nullptr);
  engine.addSystem(renderer.get(), kRenderOrder);
  engine.frame(1.0f / 60);
  const std::string path = tempPath("ui.png");
  ASSERT_TRUE(renderer->writeScreenshot(path));
  const Image img = readPng(path);
  ASSERT_EQ(img.width, kWidth);

  struct Probe {
    const char* what;
    int x, y;
    bool lit;  // drawn (not the black background)
  };
  const Probe probes[] = {
      {"blue quad inside", 50, 40, true},      {"left of the blue quad", 15, 40, false},
      {"circle centre", 130, 50, true},        {"circle's bounding corner", 103, 23, false},
      {"half fill, left part", 190, 40, true}, {"half fill, right part", 230, 40, false},
      {"radial quarter, upper right", 295, 35, true}, {"radial quarter, lower left", 265, 65, false},
      {"right of the centred text", 300, 180, false},
  };
  for (const Probe& p : probes) {
    const Color c = img.at(p.x, p.y);
    // Blue sums to 1, white to 3 and the background to 0, so 0.5 separates drawn from undrawn for
    // both colours.
    EXPECT_EQ(c.r + c.g + c.b > 0.5f, p.lit) << p.what;
  }
  EXPECT_GT(img.at(50, 40).b, 0.9f);
  EXPECT_LT(img.at(50, 40).r, 0.1f);

  // Text: two centred lines of white glyphs in the lower box.
  int textPixels = 0, leftHalf = 0;
  for (int y = 150; y < 210; ++y)
    for (int x = 20; x < 300; ++x)
      if (img.at(x, y).r > 0.5f) {
        ++textPixels;
        // Adds one for a pixel left of x = 160, the middle of the text box (20 + 280 / 2).
        leftHalf += x < 160;
      }
  EXPECT_GT(textPixels, 150) << "glyphs were drawn";
  EXPECT_LT(textPixels, 280 * 60 / 3) << "glyphs, not a filled box";
  // The cast avoids integer division; a left share from 0.3 to 0.7 passes, since the glyphs of the
  // two lines need not balance exactly.
  EXPECT_NEAR(static_cast<float>(leftHalf) / textPixels, 0.5f, 0.2f) << "centred";
}

}  // namespace
}  // namespace fo::test
