// What a player's terminal shows on a default launch: adverts are off by
// default, so at most one line says so, and nothing else warns.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/game_fixture.h"
#include "platform/engine/log.h"

namespace game::test {
namespace {

TEST(LaunchLog, ADefaultLaunchWarnsOfNothingAndMentionsAdvertsOnceAtMost) {
  fo::log::forgetOnceKeys();
  std::vector<std::pair<fo::log::Level, std::string>> lines;
  fo::log::Sink previous =
      fo::log::setSink([&](fo::log::Level l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
  std::filesystem::create_directories(::testing::TempDir() + "/e2e-save");
  {
    Game g;
    g.engine().scenes().loadScene(0);  // the boot scene, as a launch starts
    g.seconds(6);
    ASSERT_EQ(g.scene(), 1) << "the menu is up";
    g.engine().notifyFocus(false);  // the player looks at another window and back
    g.engine().notifyFocus(true);
    g.seconds(0.5f);
    g.start(1, 1);
    g.seconds(2);
  }
  fo::log::setSink(previous);

  int adverts = 0;
  for (const auto& [level, text] : lines) {
    if (level == fo::log::Level::Debug) continue;  // a developer's trace, not printed
    EXPECT_LT(level, fo::log::Level::Warning) << text;
    adverts += text.find("advert") != std::string::npos ? 1 : 0;
    for (const char* trace : {"_last_time_scale", "SilencerNumber", "SelectedSilencer"})
      EXPECT_EQ(text.find(trace), std::string::npos) << text;
  }
  EXPECT_LE(adverts, 1);
}

}  // namespace
}  // namespace game::test
