// A shipped environment as the player sees it from the start: its hundreds
// of trees, rocks and other props cost one instanced draw per model, colour
// and material (the soldiers and pickups add theirs), the far trees
// and rocks their low-detail models; into the sun's shadow map, one draw per
// model and material whatever the colour, and the ground casts too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/modules.h"
#include "app/platform_stack.h"
#include "game/menus/start_level.h"
#include "platform/render/render_system.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"

namespace fo::test {
namespace {

// The forest camp a few frames after its start, drawn at `quality`.
class PropBatches : public ::testing::Test {
 protected:
  const RenderSystem::FrameStats* forestCamp(const char* quality) {
    if (!std::getenv("DISPLAY")) return nullptr;
    app::registerAllComponents();
    setStore(std::make_unique<MemoryStore>());
    app::Options o;
    o.contentDir = FO_CONTENT_DIR;
    const auto saveDir = std::filesystem::temp_directory_path() / ("fieldops-prop-batches-" + std::string(quality));
    std::filesystem::create_directories(saveDir);
    std::ofstream(saveDir / "settings.json") << "{\"graphics\": {\"quality\": \"" << quality << "\"}}";
    o.saveDir = saveDir.string();
    stack_.reset();  // one window at a time
    stack_ = std::make_unique<app::PlatformStack>(o);
    auto* renderer = dynamic_cast<RenderSystem*>(stack_->renderer.get());
    EXPECT_NE(renderer, nullptr) << "a display is set but no window opened";
    EXPECT_TRUE(stack_->engine.scenes().loadBuildList().empty());
    EXPECT_GE(game::startLevel(stack_->engine, 1, 4, true), 0);  // the fourth level is the forest camp
    for (int i = 0; i < 5; ++i) {
      stack_->pumpEvents();
      stack_->engine.frame(1.0f / 30.0f);
    }
    EXPECT_NE(stack_->engine.scenes().currentName().find("forest_camp"), std::string::npos);
    return renderer ? &renderer->lastFrame() : nullptr;
  }
  std::unique_ptr<app::PlatformStack> stack_;
};

TEST_F(PropBatches, TheForestCampFromTheStartIsAFewDrawsWithItsFarTreesLow) {
  const RenderSystem::FrameStats* stats = forestCamp("high");
  if (!stats) GTEST_SKIP() << "no display";
  const RenderSystem::FrameStats& s = *stats;
  EXPECT_GT(s.modelInstances, 100);
  // Each model has two or three materials: without batches there would be
  // more draws than models, whichever cameras (the mini map's too) draw them.
  EXPECT_LT(s.modelDrawCalls, s.modelInstances) << s.modelDrawCalls << " draws";
  EXPECT_GT(s.modelLowDetail, 20) << "of " << s.modelInstances;
  EXPECT_LT(s.modelLowDetail, s.modelInstances);
}

TEST_F(PropBatches, TheForestCampsShadowsAreAFewDrawsOfItsPropsAndGround) {
  for (const char* quality : {"high", "medium"}) {
    const RenderSystem::FrameStats* stats = forestCamp(quality);
    if (!stats) GTEST_SKIP() << "no display";
    const RenderSystem::FrameStats& s = *stats;
    ASSERT_TRUE(s.shadowPass) << quality;
    EXPECT_GT(s.shadowModels, 20) << quality << ": the trees and huts round the start cast";
    EXPECT_GT(s.shadowTerrainTiles, 0) << quality << ": the ground casts";
    // Props of one model in many colours share their draws into the map.
    EXPECT_LT(s.shadowDrawCalls - s.shadowTerrainTiles, s.shadowModels) << quality;
    EXPECT_LT(s.shadowTriangles, s.modelTriangles) << quality << ": casters send fewer triangles than the view";
  }
}

}  // namespace
}  // namespace fo::test
