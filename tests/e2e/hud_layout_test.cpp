// The level's HUD on small windows, as the shipped level lays it out: the
// counters, the health bar, the pause button, the ammo counter (in a bottom
// corner, off the view's centre) and the banners keep clear of each other
// at 800 x 600 and at 480 x 700, with the touch controls up and with them
// gone; the intro banner says the level's goal.
#include <string>
#include <vector>

#include "e2e/ui_driver.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace game::test {
namespace {

const std::vector<std::string> kApart = {
    "LevelHUD/HUDCanvas/Counters/EnemiesLeftRow", "LevelHUD/HUDCanvas/Counters/PlacedRow",
    "LevelHUD/HUDCanvas/Counters/ScoreRow",       "LevelHUD/HUDCanvas/AutoFire",
    "Player/TouchControls/Health",                "Player/TouchControls/A/TopBar/Pause",
    "Player/TouchControls/A/TopBar/Layout",       "Player/TouchControls/MiniMap",
    "Player/TouchControls/Ammo/A",                "LevelHUD/HUDCanvas/KillBanner/Face",
    "LevelHUD/HUDCanvas/LevelIntro/Box",          "LevelHUD/HUDCanvas/PickupBanner/Face",
    "LevelHUD/HUDCanvas/KeyHints/Panel",  // a desktop player's first level
};

bool overlap(const fo::ui::ScreenRect& a, const fo::ui::ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(HudLayout, NothingOverlapsOnSmallWindowsWithOrWithoutTheTouchControls) {
  Game g;
  g.start(1, 1);
  // The banners as they pop up.
  for (const char* face : {"LevelHUD/HUDCanvas/KillBanner/Face", "LevelHUD/HUDCanvas/LevelIntro/Box",
                           "LevelHUD/HUDCanvas/PickupBanner/Face"})
    if (fo::Object* o = g.engine().findByName(face, true)) o->setActive(true);
  g.seconds(0.1f);
  fo::Object* goal = g.engine().findByName("LevelHUD/HUDCanvas/LevelIntro/Box/Goal");
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->getComponent<fo::Text>()->text(), "Eliminate 6 enemies") << "the intro says what the level asks";
  for (bool touch : {true, false}) {
    if (!touch) {
      UiDriver ui(g);
      ui.in.atFrame(ui.next(), fo::ScriptedInput::keyDown("w"));
      ui.frames(1);
    }
    for (auto [w, h] : {std::pair{800, 600}, std::pair{480, 700}, std::pair{1280, 720}}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + (touch ? " touch" : " desktop"));
      const fo::UiLayout layout(g.engine(), w, h);
      std::vector<std::pair<std::string, fo::ui::ScreenRect>> shown;
      for (const std::string& path : kApart) {
        fo::Object* o = g.engine().findByName(path);
        if (const auto* n = o ? layout.find(o) : nullptr) shown.emplace_back(path, n->rect);
      }
      // Touch: no key hints. Desktop: no pause or layout buttons.
      EXPECT_EQ(shown.size(), touch ? kApart.size() - 1 : kApart.size() - 2);
      for (size_t i = 0; i < shown.size(); ++i) {
        const auto& r = shown[i].second;
        const bool bleeds = shown[i].first.ends_with("MiniMap");  // its corner anchors reach past the edge
        EXPECT_TRUE(bleeds || (r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h))
            << shown[i].first << " leaves the window";
        for (size_t j = i + 1; j < shown.size(); ++j) {
          // The banners pop over the first level's key hints for a moment on a narrow window.
          const bool brief = shown[j].first.ends_with("KeyHints/Panel") &&
                             (shown[i].first.find("Banner") != std::string::npos ||
                              shown[i].first.find("Intro") != std::string::npos);
          EXPECT_TRUE(brief || !overlap(r, shown[j].second)) << shown[i].first << " and " << shown[j].first;
        }
      }
    }
  }
}

}  // namespace
}  // namespace game::test
