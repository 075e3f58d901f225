// A shipped environment as the player sees it from the start: its hundreds
// of trees, rocks and other props cost one instanced draw per model, colour
// and material (the soldiers and pickups add theirs), the far trees
// and rocks their low-detail models; into the sun's shadow map, one draw per
// model and material whatever the colour, and the ground casts too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/modules.h"
#include "app/platform_stack.h"
#include "game/menus/start_level.h"
#include "platform/app/settings.h"
#include "platform/render/render_system.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"

namespace fo::test {
namespace {

// The shipped game in a window, its build list loaded.
class PropBatches : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    app::registerAllComponents();
    setStore(std::make_unique<MemoryStore>());
    app::Options o;
    o.contentDir = FO_CONTENT_DIR;
    o.saveDir = (std::filesystem::temp_directory_path() / "fieldops-prop-batches").string();
    stack_ = std::make_unique<app::PlatformStack>(o);
    renderer = dynamic_cast<RenderSystem*>(stack_->renderer.get());
    ASSERT_NE(renderer, nullptr) << "a display is set but no window opened";
    ASSERT_TRUE(stack_->engine.scenes().loadBuildList().empty());
  }

  std::unique_ptr<app::PlatformStack> stack_;
  RenderSystem* renderer = nullptr;
};

TEST_F(PropBatches, TheForestCampFromTheStartIsAFewDrawsWithItsFarTreesLow) {
  app::PlatformStack& stack = *stack_;
  ASSERT_GE(game::startLevel(stack.engine, 1, 4, true), 0);  // the fourth level is the forest camp
  // The opening kill cam's camera would cover the player's view, and what
  // lies under it is not drawn.
  Object* killCam = stack.engine.findByName("BulletTime");
  ASSERT_NE(killCam, nullptr);
  killCam->setActive(false);
  for (int i = 0; i < 5; ++i) {
    stack.pumpEvents();
    stack.engine.frame(1.0f / 30.0f);
  }
  ASSERT_NE(stack.engine.scenes().currentName().find("forest_camp"), std::string::npos);
  const RenderSystem::FrameStats& s = renderer->lastFrame();
  // The player's view alone: the mini map shows a picture it redraws only now and then.
  EXPECT_GT(s.modelInstances, 60);
  // Each model has two or three materials: without batches there would be
  // more draws than models.
  EXPECT_LT(s.modelDrawCalls, s.modelInstances) << s.modelDrawCalls << " draws";
  EXPECT_GT(s.modelLowDetail, 20) << "of " << s.modelInstances;
  EXPECT_LT(s.modelLowDetail, s.modelInstances);
}

// Each environment from the start, drawn at high and then at low from the
// same place: low thins the far ground and pulls the props' LOD and draw
// distances in, so its main view sends far fewer vertices, while the gun
// and arms stay as they are. Both pictures go to screenshots/ to be looked at.
TEST_F(PropBatches, EveryEnvironmentAtLowSendsFewerVerticesThanAtHigh) {
  app::PlatformStack& stack = *stack_;
  std::filesystem::create_directories("screenshots");
  int gunsDrawn = 0;
  for (int level = 1; level <= 7; ++level) {
    ASSERT_GE(game::startLevel(stack.engine, 1, level, true), 0);
    if (Object* killCam = stack.engine.findByName("BulletTime")) killCam->setActive(false);  // the player's view
    const std::string name = stack.engine.scenes().currentName();
    // Past the level-number intro, when the gun is drawn, then a few more.
    auto drawAt = [&](services::GraphicsQuality q, const char* label, int frames) {
      renderer->setQuality(services::renderQuality(q));
      for (int i = 0; i < frames; ++i) {
        stack.pumpEvents();
        stack.engine.frame(1.0f / 30.0f);
      }
      EXPECT_TRUE(renderer->writeScreenshot("screenshots/quality_" + name + "_" + label + ".png"));
      return renderer->lastFrame();
    };
    const RenderSystem::FrameStats high = drawAt(services::GraphicsQuality::High, "high", 40);
    const RenderSystem::FrameStats low = drawAt(services::GraphicsQuality::Low, "low", 3);
    SCOPED_TRACE(name);
    EXPECT_LT(low.main.terrain.vertices, high.main.terrain.vertices * 3 / 4);
    EXPECT_LT(low.main.props.vertices, high.main.props.vertices);
    EXPECT_GE(low.modelLowDetail + low.modelBeyondDrawDistance, high.modelLowDetail + high.modelBeyondDrawDistance);
    EXPECT_LT(low.main.total().vertices, high.main.total().vertices * 9 / 10);
    EXPECT_EQ(low.main.firstPerson.vertices, high.main.firstPerson.vertices);
    gunsDrawn += high.main.firstPerson.drawCalls > 0;
  }
  EXPECT_GT(gunsDrawn, 0) << "the gun and arms the camera carries are counted apart";
  renderer->setQuality(services::renderQuality(services::GraphicsQuality::High));
}

// The forest camp from the start at high and medium: its props and ground
// cast into the shadow map, in fewer draws than casters.
TEST_F(PropBatches, TheForestCampsShadowsAreAFewDrawsOfItsPropsAndGround) {
  app::PlatformStack& stack = *stack_;
  ASSERT_GE(game::startLevel(stack.engine, 1, 4, true), 0);  // the fourth level is the forest camp
  for (const auto q : {services::GraphicsQuality::High, services::GraphicsQuality::Medium}) {
    renderer->setQuality(services::renderQuality(q));
    for (int i = 0; i < 5; ++i) {
      stack.pumpEvents();
      stack.engine.frame(1.0f / 30.0f);
    }
    const RenderSystem::FrameStats& s = renderer->lastFrame();
    SCOPED_TRACE(q == services::GraphicsQuality::High ? "high" : "medium");
    ASSERT_TRUE(s.shadowPass);
    EXPECT_GT(s.shadowModels, 20) << "the trees and huts round the start cast";
    EXPECT_GT(s.shadowTerrainTiles, 0) << "the ground casts";
    // Props of one model in many colours share their draws into the map.
    EXPECT_LT(s.shadowDrawCalls - s.shadowTerrainTiles, s.shadowModels);
  }
}

}  // namespace
}  // namespace fo::test
