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

TEST(QualityProbe, SlowerFramesPickLowerLevels) {
  using Q = services::GraphicsQuality;
  const std::pair<double, Q> cases[] = {{4, Q::High}, {18, Q::High}, {18.5, Q::Medium}, {30, Q::Medium},
                                        {30.5, Q::Low}, {80, Q::Low}};
  for (const auto& [ms, q] : cases) EXPECT_EQ(qualityForFrameTime(ms), q) << ms << " ms";
}

TEST(QualityProbe, DecidesAfterItsTimedFramesAndWritesTheSetting) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "probe-settings.json";
  std::filesystem::remove(file);
  services::setSettingsFile(file.string());
  services::setSettings({});
  game::PlayerSettings::current() = {};
  game::PlayerSettings::current().quality = 0;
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
