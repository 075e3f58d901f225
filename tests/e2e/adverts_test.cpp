// Adverts switched on through the settings file, the local ad SDK showing
// them: a player's way from the menu into a level, to its win and on to the
// next, with each advert where the game asks for it and no play behind one.
#include <string>

#include "e2e/game_fixture.h"
#include "game/ads/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/sdk/ad_config.h"
#include "platform/sdk/local_ad_sdk.h"

namespace game::test {
namespace {

// Well-formed keys: an 86-character SDK key and four 16-digit unit ids.
const std::string kAdvertsOn = R"({"network": "online", "ads": {
  "sdkKey": ")" + std::string(86, 'k') + R"(",
  "interstitial": "00000000000000a1", "banner": "00000000000000b2",
  "rewarded": "00000000000000c3", "mrec": "00000000000000d4",
  "local": {"loadDelay": 0.2, "closeDelay": 1}}})";

fo::sdk::LocalAdSdk& sdk() { return *dynamic_cast<fo::sdk::LocalAdSdk*>(fo::sdk::ads()); }

bool interstitialUp() { return sdk().fullScreen().kind == fo::sdk::LocalAdSdk::FullScreenKind::Interstitial; }

bool viewShown(const std::string& id) {
  auto it = sdk().views().find(id);
  return it != sdk().views().end() && it->second.shown();
}

bool shown(fo::Engine& e, const char* path) {
  fo::Object* o = e.findByName(path);
  return o && o->activeInHierarchy();
}

void pressEscape(Game& g) {
  g.stack->input.feed({fo::InputEventKind::KeyDown, "escape"});
  g.engine().frame(kDt);
  g.stack->input.feed({fo::InputEventKind::KeyUp, "escape"});
  g.seconds(0.2f);
}

// Menu, level 1, its win and level 2 with adverts on; alt-tab while the
// level-complete advert is up, and Escape over the complete panel.
TEST(Adverts, MenuLevelWinAndNextWithEveryAdvertAndNoPlayBehindOne) {
  Game g(1, {}, kAdvertsOn);
  ASSERT_TRUE(fo::sdk::advertsOn());
  const fo::sdk::AdConfig& units = fo::sdk::adConfig();
  g.engine().scenes().loadSceneNow(0);
  g.seconds(1.5f);
  ASSERT_EQ(g.scene(), 1) << "online, the boot scene goes on to the menu";
  EXPECT_TRUE(viewShown(units.bannerId)) << "the menu's banner";

  std::string failedAt;
  ASSERT_TRUE(fo::bot::startFromMenu(g.engine(), 1, 1, kDt, &failedAt)) << failedAt;
  g.seconds(0.2f);
  ASSERT_EQ(g.scene(), 2);
  ASSERT_TRUE(interstitialUp()) << "the level-entry interstitial";
  auto* player = g.engine().findComponent<fo::PlayerController>();
  ASSERT_NE(player, nullptr);

  // A player who leaves the advert up for half a minute finds the level
  // where it was.
  const double entered = g.engine().time().gameTime;
  g.seconds(30);
  EXPECT_TRUE(interstitialUp());
  EXPECT_LT(g.engine().time().gameTime - entered, 0.01) << "the level ran behind the advert";
  EXPECT_EQ(player->hitPoints, 100);
  sdk().closeFullScreen();
  g.seconds(0.5f);
  EXPECT_EQ(g.engine().timeScale(), 1) << "play goes on once the advert is closed";
  EXPECT_TRUE(viewShown(units.bannerId)) << "the level's banner";
  EXPECT_FALSE(viewShown(units.mrecId)) << "the roster hides the medium rectangle";

  ASSERT_TRUE(g.levelIsArmed());
  const fo::bot::Outcome r = g.play();
  ASSERT_TRUE(r.win) << "kills " << r.kills << (r.fail ? ", died" : ", timed out") << " after " << r.seconds << " s";
  g.seconds(0.5f);
  EXPECT_TRUE(interstitialUp()) << "the level-complete interstitial";

  // Alt-tab away and back while the advert is up: the complete panel's
  // stopped time is what comes back.
  g.engine().notifyFocus(false);
  g.seconds(0.2f);
  g.engine().notifyFocus(true);
  g.seconds(0.2f);
  sdk().closeFullScreen();
  g.seconds(0.5f);
  EXPECT_EQ(g.engine().timeScale(), 0);
  EXPECT_TRUE(shown(g.engine(), "LevelHUD/HUDCanvas/Complete"));
  EXPECT_TRUE(viewShown(units.mrecId)) << "the medium rectangle over the complete panel";
  EXPECT_TRUE(viewShown(units.bannerId));
  pressEscape(g);
  EXPECT_FALSE(shown(g.engine(), "LevelHUD/HUDCanvas/Pause")) << "no pause over the complete panel";
  EXPECT_EQ(g.engine().timeScale(), 0);

  ASSERT_TRUE(fo::bot::clickButton(g.engine(), "LevelHUD/HUDCanvas/Complete/Next"));
  g.seconds(0.5f);
  EXPECT_EQ(g.scene(), 3);
  EXPECT_EQ(LevelSelectionShooting::levelNumber, 2);
  EXPECT_FALSE(viewShown(units.mrecId)) << "next hides the medium rectangle";
  EXPECT_EQ(g.engine().timeScale(), 1);
}

}  // namespace
}  // namespace game::test
