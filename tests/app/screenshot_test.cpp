// The shipped demo scene through the whole app under a display (Xvfb in CI):
// the picture shows the terrain, the UI button and the sky at their places.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/runner.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fo::app {
namespace {

struct Pixel {
  int r, g, b;
};

TEST(Screenshot, DemoSceneShowsTerrainButtonAndSky) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const std::string shot = ::testing::TempDir() + "/fieldops_demo_shot.png";
  std::string error;
  auto o = parseOptions({"--scene-file", std::string(FO_CONTENT_DIR) + "/scenes/demo.json", "--frames", "20",
                         "--screenshot", shot, "--save-dir", ::testing::TempDir() + "/shot-save"},
                        error);
  ASSERT_TRUE(o) << error;
  ASSERT_EQ(run(*o), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr) << shot;
  auto at = [&](int x, int y) {
    const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  const Pixel button = at(1060, 575);  // bottom-right FIRE button, beside its label
  EXPECT_GT(button.r, 150);
  EXPECT_LT(button.b, 90);
  const Pixel ground = at(300, 420);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
  const Pixel sky = at(640, 140);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 150);
  stbi_image_free(data);
}

}  // namespace
}  // namespace fo::app
