// Props are drawn in batches: every copy of one model in one colour is a
// single instanced draw per material, each copy where its own matrix puts
// it; a prop with a low-detail model draws that one beyond its distance,
// and none beyond its draw distance. On OpenGL 3.3 and GLES 3.0 alike (the
// shipped environments: tests/screens/prop_batches_test.cpp).
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/model_renderer.h"
#include "platform/render/render_system.h"
#include "render_support.h"

namespace fo::test {
namespace {

constexpr Color kRed{1, 0.1f, 0.1f, 1}, kGreen{0.1f, 1, 0.1f, 1}, kSky{0.2f, 0.2f, 0.9f, 1};

ModelRef modelRef(const std::string& name) {
  std::vector<LoadError> errors;
  ModelRef ref{name, loadModel(FO_CONTENT_DIR, name, errors)};
  EXPECT_TRUE(errors.empty()) << name;
  return ref;
}

struct Rig {
  Engine engine;
  std::unique_ptr<RenderSystem> renderer;

  explicit Rig(Window& window) {
    Camera& cam = engine.createObject("Camera").addComponent<Camera>();
    cam.clearFlags = ClearFlags::SolidColor;
    cam.clearColor = kSky;
    cam.fog = false;
    Object& sun = engine.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, 20, 0});
    sun.addComponent<Light>().type = LightType::Directional;
    renderer = RenderSystem::create(engine, window);
    if (renderer) engine.addSystem(renderer.get(), kRenderOrder);
  }
  ~Rig() {
    if (renderer) engine.removeSystem(renderer.get());
  }
  ModelRenderer& rock(Vec3 at, Color color) {
    Object& o = engine.createObject("Rock");
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(Vec3(1.5f));
    auto& r = o.addComponent<ModelRenderer>();
    r.model = modelRef("rock");
    r.lodModel = modelRef("rock_low");
    r.lodDistance = 40;
    r.drawDistance = 150;
    r.color = color;
    return r;
  }
  Image shoot() {
    engine.frame(1.0f / 60);
    const std::string path = tempPath("model_batches.png");
    EXPECT_TRUE(renderer->writeScreenshot(path));
    return readPng(path);
  }
};

class ModelBatches : public ::testing::TestWithParam<bool> {};

TEST_P(ModelBatches, CopiesOfAModelInOneColourAreOneDrawEachWhereItsMatrixPutsIt) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, GetParam());
  Rig rig(*window);
  ASSERT_NE(rig.renderer, nullptr);
  const int materials = static_cast<int>(modelRef("rock").model->meshes.size());
  // Two red on the left and middle and one green on the right: two batches,
  // the green one's matrices after the red ones' in the buffer.
  rig.rock({-2.5f, 0, 8}, kRed);
  rig.rock({0, 0, 8}, kRed);
  rig.rock({2.5f, 0, 8}, kGreen);
  const Image img = rig.shoot();
  const RenderSystem::FrameStats& s = rig.renderer->lastFrame();
  EXPECT_EQ(s.modelInstances, 3);
  EXPECT_EQ(s.modelDrawCalls, 2 * materials);
  EXPECT_EQ(s.modelLowDetail, 0);
  const int y = kHeight / 2;
  const int xs[] = {kWidth / 2 - 73, kWidth / 2, kWidth / 2 + 73};
  const bool green[] = {false, false, true};
  for (int i = 0; i < 3; ++i) {
    const Color c = img.at(xs[i], y);
    SCOPED_TRACE("rock " + std::to_string(i));
    EXPECT_LT(c.b, 0.5f) << "the sky shows where a rock should stand";
    EXPECT_EQ(c.g > c.r, green[i]) << c.r << ", " << c.g << ", " << c.b;
  }
  EXPECT_GT(img.at(kWidth / 2 - 37, y).b, 0.7f) << "sky between the rocks";
}

TEST_P(ModelBatches, DistanceChoosesTheFullTheLowOrNoModel) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, GetParam());
  struct Case {
    float distance;
    int instances, lowDetail, beyond;
  };
  const Case cases[] = {{10, 1, 0, 0}, {39, 1, 0, 0}, {41, 1, 1, 0}, {149, 1, 1, 0}, {151, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.distance) + " m");
    Rig rig(*window);
    ASSERT_NE(rig.renderer, nullptr);
    rig.rock({0, 0, c.distance}, kRed);
    const Image img = rig.shoot();
    const RenderSystem::FrameStats& s = rig.renderer->lastFrame();
    EXPECT_EQ(s.modelInstances, c.instances);
    EXPECT_EQ(s.modelLowDetail, c.lowDetail);
    EXPECT_EQ(s.modelBeyondDrawDistance, c.beyond);
    EXPECT_EQ(img.at(kWidth / 2, kHeight / 2).b < 0.5f, c.instances > 0) << "drawn exactly when counted";
  }
}

// Once drawn, a model's vertices and pixels live in the driver only; a
// renderer made later (a window made anew) reads them from the file again.
TEST_P(ModelBatches, ADrawnModelLetsGoOfItsVerticesAndALaterRendererStillDrawsIt) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, GetParam());
  const ModelPtr rock = modelRef("rock").model;
  const size_t meshes = rock->meshes.size();
  for (int renderer = 0; renderer < 2; ++renderer) {
    SCOPED_TRACE("renderer " + std::to_string(renderer));
    Rig rig(*window);
    ASSERT_NE(rig.renderer, nullptr);
    rig.rock({0, 0, 8}, kRed);
    const Image img = rig.shoot();
    EXPECT_GT(rig.renderer->lastFrame().main.props.triangles, 0);
    EXPECT_LT(img.at(kWidth / 2, kHeight / 2).b, 0.5f) << "the sky shows where the rock should stand";
    EXPECT_TRUE(rock->geometryReleased);
    ASSERT_EQ(rock->meshes.size(), meshes);
    EXPECT_TRUE(rock->meshes[0].vertices.empty());
    EXPECT_GT(rock->triangles, 0);
  }
}

// After a new scene's first frame, a model nothing holds any more (the
// last scene's) leaves the GPU and the models' cache; one still in use stays.
TEST_P(ModelBatches, AModelTheNewSceneLeavesUnusedIsFreedAfterItsFirstFrame) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, GetParam());
  Rig rig(*window);
  ASSERT_NE(rig.renderer, nullptr);
  rig.rock({0, 0, 8}, kRed);
  Object& bush = rig.engine.createObject("Bush");
  bush.transform().setLocalPosition({2.5f, 0, 8});
  auto& drawn = bush.addComponent<ModelRenderer>();
  drawn.model = modelRef("bush");
  const std::weak_ptr<const ModelAsset> bushModel = drawn.model.model, rockModel = modelRef("rock").model;
  rig.shoot();
  EXPECT_EQ(rig.renderer->lastFrame().modelInstances, 2);
  rig.engine.destroy(&bush);
  rig.engine.frame(1.0f / 60);
  EXPECT_FALSE(bushModel.expired()) << "kept until a scene load asks";
  rig.engine.sceneLoaded();
  const Image img = rig.shoot();
  EXPECT_TRUE(bushModel.expired());
  EXPECT_FALSE(rockModel.expired());
  EXPECT_EQ(rig.renderer->lastFrame().modelInstances, 1);
  EXPECT_LT(img.at(kWidth / 2, kHeight / 2).b, 0.5f) << "the rock still draws";
}

INSTANTIATE_TEST_SUITE_P(Gl, ModelBatches, ::testing::Values(false, true),
                         [](const auto& gles) { return gles.param ? std::string("Gles3") : std::string("Gl33"); });

}  // namespace
}  // namespace fo::test
