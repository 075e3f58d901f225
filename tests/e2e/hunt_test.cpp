// The animal hunt from its menu: a level button starts a hunt in the first
// environment with that level's stags and the gun the hunt store selected;
// killing them wins it with the complete panel and opens the next hunt
// level, while the hunter's death fails it with the fail panel.
#include <string>

#include "e2e/game_fixture.h"
#include "game/hunt/hunt_menu.h"
#include "game/setpieces/stag_ai.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/store/current_store.h"
#include "platform/ui/button.h"

namespace game::test {
namespace {

constexpr int kHuntMenuScene = 9;

bool shown(fo::Engine& e, const char* path) {
  fo::Object* o = e.findByName(path);
  return o && o->activeInHierarchy();
}

// Through the hunt menu into hunt level 1 (two stags).
void startHuntLevelOne(Game& g) {
  g.engine().scenes().loadSceneNow(kHuntMenuScene);
  g.seconds(0.5f);
  for (const char* tap : {"HuntCanvas/Main/MainPanel/Hunt", "HuntCanvas/GunSelection/Level1"}) {
    ASSERT_TRUE(fo::bot::clickButton(g.engine(), tap)) << tap;
    g.seconds(0.3f);
  }
  g.seconds(1.5f);
  ASSERT_EQ(g.scene(), mainmenu::kHuntScene);
}

TEST(Hunt, KillingTheStagsWinsTheHuntAndOpensTheNextLevel) {
  Game g;
  fo::store().setInt("Gun3", 1);  // the hunt store's ak47 selected
  startHuntLevelOne(g);
  std::vector<stag_AI*> stags = g.engine().findComponents<stag_AI>();
  ASSERT_EQ(stags.size(), 2u) << "hunt level 1 holds two stags";
  EXPECT_EQ(gamecontroller::total_, 2);
  g.seconds(0.5f);
  fo::WeaponRack* rack = g.engine().findComponent<fo::WeaponRack>();
  ASSERT_NE(rack, nullptr);
  fo::Object* held = rack->weaponOrder[static_cast<size_t>(rack->currentWeapon)].get();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->name(), "Gun04") << "the level's ak47 stands for the store's";

  for (stag_AI* s : stags) {
    s->HealthManager();  // what two of the gun's hits do
    s->HealthManager();
  }
  g.seconds(20);  // the slow-motion ending
  EXPECT_TRUE(shown(g.engine(), "LevelHUD/HUDCanvas/Complete"));
  EXPECT_EQ(fo::store().getInt("lionslevelopen"), 1);

  // Back in the hunt menu the second level's button can be pressed.
  g.engine().setTimeScale(1);
  g.engine().scenes().loadSceneNow(kHuntMenuScene);
  g.seconds(0.5f);
  ASSERT_TRUE(fo::bot::clickButton(g.engine(), "HuntCanvas/Main/MainPanel/Hunt"));
  g.seconds(0.3f);
  fo::Object* second = g.engine().findByName("HuntCanvas/GunSelection/Level2");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->getComponent<fo::Button>()->interactable());
}

TEST(Hunt, TheHuntersDeathFailsTheHunt) {
  Game g;
  startHuntLevelOne(g);
  auto* player = g.engine().findComponent<fo::PlayerController>();
  ASSERT_NE(player, nullptr);
  player->ApplyDamage(1000);
  g.seconds(3);
  EXPECT_TRUE(shown(g.engine(), "LevelHUD/HUDCanvas/Fail"));
  EXPECT_EQ(fo::store().getInt("lionslevelopen"), 0);
}

}  // namespace
}  // namespace game::test
