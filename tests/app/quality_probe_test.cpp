// The first run's graphics quality: chosen from timed frames and kept in
// the settings file, where the settings screen reads it.
#include "app/quality_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/menus/player_settings.h"
#include "platform/app/settings_file.h"

namespace fo::app {
namespace {

// Each level is timed as it draws, stepping down while the frame is too
// slow: a machine whose medium level costs as much as high (vertex-bound)
// ends at low.
TEST(QualityProbe, StepsDownUntilALevelHoldsTheTarget) {
  using Q = services::GraphicsQuality;
  struct Case {
    double high, medium, low;  // ms a frame at each level
    Q chosen;
  };
  const Case cases[] = {{10, 8, 5, Q::High}, {18, 9, 5, Q::High},  {25, 15, 9, Q::Medium},
                        {28, 26, 14, Q::Low}, {90, 60, 40, Q::Low}};
  services::setSettingsFile("");
  for (const Case& c : cases) {
    services::setSettings({});
    game::PlayerSettings::current() = {};
    Engine engine;
    double now = 0;
    QualityProbe probe(engine, [] { return true; }, [&] {
      const auto q = static_cast<Q>(game::PlayerSettings::current().quality);
      now += q == Q::High ? c.high : q == Q::Medium ? c.medium : c.low;
      return now;
    });
    for (int i = 0; i < 3 * (QualityProbe::kSkippedFrames + QualityProbe::kTimedFrames + 2) && !probe.decided(); ++i)
      engine.frame(1.0f / 60);
    ASSERT_TRUE(probe.decided()) << c.high << " ms at high";
    EXPECT_EQ(game::PlayerSettings::current().quality, static_cast<int>(c.chosen)) << c.high << " ms at high";
    EXPECT_TRUE(services::settings().has("graphics.quality"));
  }
}

TEST(QualityProbe, DecidesAfterItsTimedFramesAndWritesTheSetting) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "probe-settings.json";
  std::filesystem::remove(file);
  services::setSettingsFile(file.string());
  services::setSettings({});
  game::PlayerSettings::current() = {};
  
  {
    Engine engine;
    bool inLevel = false;
    QualityProbe probe(engine, [&] { return inLevel; });
    for (int i = 0; i < 200; ++i) engine.frame(1.0f / 60);
    EXPECT_FALSE(probe.decided()) << "the menu's frames are not timed";
    inLevel = true;
    for (int i = 0; i <= QualityProbe::kSkippedFrames + QualityProbe::kTimedFrames; ++i) {
      EXPECT_FALSE(probe.decided()) << "frame " << i;
      engine.frame(1.0f / 60);
    }
    EXPECT_TRUE(probe.decided());
  }
  // An empty engine draws nothing: far inside the high level's time.
  EXPECT_EQ(game::PlayerSettings::current().quality, static_cast<int>(services::GraphicsQuality::High));
  EXPECT_EQ(services::settings().text("graphics.quality", ""), "high");
  std::vector<std::string> errors;
  const services::Settings onDisk = services::Settings::load(file.string(), errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(onDisk.text("graphics.quality", ""), "high");
  services::setSettingsFile("");
}

}  // namespace
}  // namespace fo::app
