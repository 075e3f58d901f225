// The renderer's light: the sun's shadow on the ground next to a box (and
// none at the low quality, which draws no shadow pass) and behind a ridge, the sun's disc in
// the sky, and the ground's materials (rock on steep slopes, the
// environment's ground colour on the flat), with both GL flavours; then a
// shipped place whose props shadow its ground.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/terrain_renderer.h"
#include "platform/terrain/terrain.h"
#include "render_support.h"

namespace fo::test {
namespace {

float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

RenderQuality withoutShadows(RenderQuality q) {
  q.shadowMapSize = 0;
  return q;
}

class Light : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { registerComponentsOnce(); }

  // A flat green field 40 m across at y = 0.
  Terrain& flatGround(float rockSlope = 90) {
    Object& o = engine.createObject("Ground");
    Terrain& t = o.addComponent<Terrain>();
    t.lowColor = t.highColor = {0.25f, 0.55f, 0.2f, 1};
    t.sizeX = t.sizeZ = 40;
    EXPECT_TRUE(t.setSamples(41, std::vector<float>(41 * 41, 0.0f)));
    o.addComponent<TerrainRenderer>().rockSlope = rockSlope;
    return t;
  }
  Camera& cameraAt(Vec3 position, Vec3 target) {
    Object& o = engine.createObject("Camera");
    o.transform().setPosition(position);
    o.transform().setRotation(glm::quatLookAtLH(glm::normalize(target - position), Vec3(0, 1, 0)));
    Camera& c = o.addComponent<Camera>();
    c.fog = false;
    return c;
  }
  fo::Light& sun(Vec3 euler) {
    Object& o = engine.createObject("Sun");
    o.transform().setEulerAngles(euler);
    return o.addComponent<fo::Light>();
  }
  // Draws two frames and reads the screenshot back.
  Image draw(RenderSystem& renderer, const std::string& name) {
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    const std::string path = tempPath(name + (GetParam() ? "_gles.png" : "_gl.png"));
    EXPECT_TRUE(renderer.writeScreenshot(path));
    return readPng(path);
  }
  // Where a world point lands in the kWidth x kHeight picture.
  static glm::ivec2 pixelOf(const Camera& c, Vec3 world) {
    const Vec4 clip = c.projection(static_cast<float>(kWidth) / kHeight) * c.view() * Vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }
  std::unique_ptr<RenderSystem> renderer(Window& window) {
    auto r = RenderSystem::create(engine, window);
    EXPECT_NE(r, nullptr) << "every shader builds on this context";
    if (r) engine.addSystem(r.get(), kRenderOrder);
    return r;
  }

  Engine engine;
};

TEST_P(Light, ABoxShadowsTheGroundBesideItExceptAtTheLowQuality) {
  FO_WINDOW_OR_SKIP(window, GetParam());
  flatGround();
  Object& box = engine.createObject("Box");
  box.transform().setPosition({0, 1, 0});
  box.addComponent<MeshRenderer>().meshSize = Vec3(2);
  const fo::Light& light = sun({45, 0, 0});
  const Camera& cam = cameraAt({0, 14, -4}, {0, 0, 1});
  auto r = renderer(*window);
  ASSERT_NE(r, nullptr);
  // The light travels down and along +z: the shadow lies on the box's +z side.
  ASSERT_GT(light.transform().forward().z, 0.5f);
  const glm::ivec2 shade = pixelOf(cam, {0, 0, 2.2f}), open = pixelOf(cam, {0, 0, -3});

  // Four soft lookups of a large map, and one of a smaller map.
  for (const int taps : {4, 1}) {
    r->setQuality({.shadowMapSize = taps == 4 ? 2048 : 1024, .shadowTaps = taps});
    const Image img = draw(*r, "shadow_taps" + std::to_string(taps));
    EXPECT_TRUE(r->lastFrame().shadowPass);
    const float shaded = luminance(img.at(shade.x, shade.y)), lit = luminance(img.at(open.x, open.y));
    EXPECT_LT(shaded, lit * 0.75f) << taps << " taps: the ground in the box's shadow is darker than in the open";
  }

  r->setQuality({.scale = 1, .shadowMapSize = 0, .drawDistance = 300, .vertexLighting = true, .effects = false});
  const Image low = draw(*r, "shadow_low");
  EXPECT_FALSE(r->lastFrame().shadowPass) << "the low quality draws no shadow pass";
  EXPECT_GT(luminance(low.at(shade.x, shade.y)), luminance(low.at(open.x, open.y)) * 0.9f);
}

// The ground casts too: a ridge 6 m high, the sun 30 degrees up behind it,
// throws about ten metres of shadow onto the flat beyond, and none on the
// slope and flat that face the sun (the ground does not shadow itself).
TEST_P(Light, ARidgeShadowsTheFlatBeyondItButNotTheSideFacingTheSun) {
  FO_WINDOW_OR_SKIP(window, GetParam());
  Terrain& t = flatGround();
  constexpr int kRes = 41;  // 1 m cells, x from -20 to 20
  std::vector<float> heights(kRes * kRes);
  for (int z = 0; z < kRes; ++z)
    for (int x = 0; x < kRes; ++x) heights[static_cast<size_t>(z) * kRes + x] = std::max(0.0f, 6.0f - 1.5f * std::abs(x - 20.0f));
  ASSERT_TRUE(t.setSamples(kRes, heights));
  const fo::Light& light = sun({30, 90, 0});
  ASSERT_GT(light.transform().forward().x, 0.8f) << "the light travels along +x, over the ridge";
  // Low, as a player stands: the shadow box lies round the ground ahead.
  const Camera& cam = cameraAt({0, 8, -16}, {0, 0, 0});
  auto r = renderer(*window);
  ASSERT_NE(r, nullptr);
  r->setQuality({.shadowMapSize = 1024, .shadowTaps = 4, .shadowRange = 30});
  const Image img = draw(*r, "ridge_shadow");
  EXPECT_GT(r->lastFrame().shadowTerrainTiles, 0);
  auto at = [&](Vec3 p) {
    const glm::ivec2 px = pixelOf(cam, p);
    return luminance(img.at(px.x, px.y));
  };
  const float beyond = at({8, 0, 0}), before = at({-8, 0, 0}), slope = at({-2.5f, 2.25f, 0});
  EXPECT_LT(beyond, before * 0.75f) << "the flat behind the ridge lies in its shadow";
  EXPECT_GT(slope, before * 0.95f) << "the slope facing the sun is lit, not shadowed by its own ground";
}

TEST_P(Light, TheSkyShowsTheSunWhereItsLightComesFrom) {
  FO_WINDOW_OR_SKIP(window, GetParam());
  const fo::Light& light = sun({25, 40, 0});
  Camera& cam = cameraAt({0, 2, 0}, Vec3(0, 2, 0) - light.transform().forward());
  cam.cloudCover = 0;
  auto r = renderer(*window);
  ASSERT_NE(r, nullptr);
  const Image img = draw(*r, "sun");
  const Color disc = img.at(kWidth / 2, kHeight / 2), away = img.at(kWidth / 2, 4);
  EXPECT_GT(disc.r + disc.g + disc.b, 2.8f) << "a white disc where the light comes from";
  EXPECT_LT(away.r + away.g + away.b, 2.0f) << "blue sky above it";
  EXPECT_GT(away.b, away.r);
}

TEST_P(Light, SteepSlopesAreRockAndFlatGroundKeepsItsColour) {
  FO_WINDOW_OR_SKIP(window, GetParam());
  // Flat for x < 0, then a 60-degree wall rising along +x.
  Terrain& t = flatGround(35);
  constexpr int kRes = 41;
  std::vector<float> heights(kRes * kRes);
  for (int z = 0; z < kRes; ++z)
    for (int x = 0; x < kRes; ++x) heights[static_cast<size_t>(z) * kRes + x] = x > 20 ? (x - 20) * 1.7f : 0;
  ASSERT_TRUE(t.setSamples(kRes, heights));
  TerrainRenderer& ground = *t.object().getComponent<TerrainRenderer>();
  ground.rockColor = {0.5f, 0.5f, 0.5f, 1};
  sun({50, 60, 0});
  const Camera& cam = cameraAt({-8, 2.5f, 0}, {2, 2, 0});
  auto r = renderer(*window);
  ASSERT_NE(r, nullptr);
  const Image img = draw(*r, "ground_layers");
  const glm::ivec2 wallAt = pixelOf(cam, {3, 3 * 1.7f, 0}), flatAt = pixelOf(cam, {-2, 0, 0});
  ASSERT_TRUE(wallAt.y >= 0 && flatAt.y < kHeight) << "both in view";
  const Color wall = img.at(wallAt.x, wallAt.y), flat = img.at(flatAt.x, flatAt.y);
  EXPECT_GT(flat.g, flat.r * 1.6f) << "grass on the flat: " << flat.r << " " << flat.g << " " << flat.b;
  EXPECT_LT(std::abs(wall.g - wall.r), 0.08f) << "grey rock on the wall: " << wall.r << " " << wall.g << " " << wall.b;
  EXPECT_GT(wall.r + wall.g + wall.b, 0.3f) << "lit, not black";
}

INSTANTIATE_TEST_SUITE_P(GlFlavours, Light, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Gles3" : "Gl33Core"; });

// A shipped place: from above its centre, the props' shadows darken a
// share of the ground that the same view without shadows shows lit.
TEST(LightOnShippedContent, PropsShadowTheGroundOfGreenValley) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, false);
  Engine engine;
  engine.scenes().setContentDir(FO_CONTENT_DIR);
  const auto errors = engine.scenes().loadSceneFileNow(FO_CONTENT_DIR "/scenes/preview_green_valley.json");
  // Some components of the place belong to other modules; the art draws without them.
  Camera* cam = nullptr;
  for (Camera* c : engine.findComponents<Camera>()) cam = c;
  ASSERT_NE(cam, nullptr) << (errors.empty() ? "" : errors.front().text());
  // Above the sheds and huts by the start, looking down.
  ASSERT_NE(engine.findByName("EnvGreenValley/Props"), nullptr);
  cam->transform().setPosition({0, 60, -10});
  cam->transform().setRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, -60, 25)), Vec3(0, 0, 1)));
  cam->fog = false;
  auto r = RenderSystem::create(engine, *window);
  ASSERT_NE(r, nullptr);
  engine.addSystem(r.get(), kRenderOrder);
  RenderQuality q;
  q.shadowRange = 60;
  r->setQuality(q);
  engine.frame(1.0f / 60);
  ASSERT_TRUE(r->writeScreenshot(tempPath("valley_shadows.png")));
  ASSERT_TRUE(r->lastFrame().shadowPass);
  EXPECT_GT(r->lastFrame().shadowModels, 0) << "the props cast";
  EXPECT_GT(r->lastFrame().shadowTerrainTiles, 0) << "the valley's ground casts";
  r->setQuality(withoutShadows(q));
  engine.frame(1.0f / 60);
  ASSERT_TRUE(r->writeScreenshot(tempPath("valley_no_shadows.png")));
  const Image shadowed = readPng(tempPath("valley_shadows.png")), open = readPng(tempPath("valley_no_shadows.png"));
  ASSERT_EQ(shadowed.rgba.size(), open.rgba.size());
  int darker = 0, brighter = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float a = luminance(shadowed.at(x, y)), b = luminance(open.at(x, y));
      darker += a < b * 0.8f;
      brighter += a > b * 1.05f + 0.02f;
    }
  EXPECT_GT(darker, kWidth * kHeight / 500) << "some ground lies in the props' shadows (the shed, the trees)";
  EXPECT_EQ(brighter, 0) << "a shadow only takes light away";
}

}  // namespace
}  // namespace fo::test
