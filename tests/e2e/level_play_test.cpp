#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/game_fixture.h"
#include "game/controls/input_control.h"
#include "game/enemies/enemies_manager.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/skeleton_controll.h"
#include "game/weapons/zoom_slider_enabled.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/store/current_store.h"

namespace game::test {
namespace {

bool shown(fo::Engine& e, const char* path) {
  fo::Object* o = e.findByName(path);
  return o && o->activeInHierarchy();
}

size_t soldiers(fo::Engine& e) { return e.findComponents<EnemyAIManager>().size(); }
size_t zombies(fo::Engine& e) { return e.findComponents<skeletonControll>().size(); }

TEST(Level, StraightStartPlacesTheLevelsEnemiesInItsScene) {
  struct Case {
    int mode, level, scene, enemies;
    bool zombie;
  };
  for (Case c : {Case{1, 1, 2, 6, false}, Case{2, 2, 3, 4, false}, Case{3, 1, 2, 6, true}, Case{1, 5, 6, 4, false},
                 Case{1, 42, 8, 6, false}}) {
    Game g;
    g.start(c.mode, c.level);
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    EXPECT_EQ(g.scene(), c.scene);
    EXPECT_EQ(MainMenuShooting::totalEnemiesInLevel, c.enemies);
    ASSERT_TRUE(gamecontroller::instance);
    EXPECT_EQ(gamecontroller::total_, c.enemies);
    EXPECT_EQ(c.zombie ? zombies(g.engine()) : soldiers(g.engine()), static_cast<size_t>(c.enemies));
    EXPECT_EQ(c.zombie ? soldiers(g.engine()) : zombies(g.engine()), 0u);
  }
}

TEST(Level, APlayerWhoStandsStillDiesAndTheFailPanelShows) {
  Game g(3);
  g.start(2, 1);
  fo::bot::Options o;
  o.standStill = true;
  o.maxSeconds = 180;
  const fo::bot::Outcome r = g.play(o);
  EXPECT_TRUE(r.fail);
  EXPECT_FALSE(r.win);
  EXPECT_TRUE(shown(g.engine(), "LevelHUD/HUDCanvas/Fail"));
  EXPECT_EQ(g.engine().timeScale(), 0) << "the fail panel stops the game";
  auto* player = g.engine().findComponent<fo::PlayerController>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->dead);
  EXPECT_EQ(fo::store().getInt("Levels2"), 0);
  EXPECT_EQ(r.cash, 0);
}

// A player who only stands at the start of an early level lives at least
// 30 s: no patrol notices him sooner. The dusk quarry's level 7 is the
// tightest start; its patrols once came inside the notice range within 4 s.
TEST(Level, APlayerWhoStandsStillOnTheEarlyLevelsLivesThirtySeconds) {
  for (int level = 1; level <= 7; ++level) {
    Game g(1);
    g.start(1, level);
    ASSERT_TRUE(g.levelIsArmed());
    fo::bot::Options o;
    o.standStill = true;
    o.maxSeconds = 30;
    const fo::bot::Outcome r = g.play(o);
    EXPECT_FALSE(r.fail) << "level " << level << ": died after " << r.seconds << " s";
  }
}

TEST(Level, PauseStopsTheGameAndResumeGoesOn) {
  Game g;
  g.start(1, 3);
  ASSERT_TRUE(fo::bot::clickButton(g.engine(), "Player/TouchControls/A/TopBar/Pause"));
  g.seconds(0.1f);
  EXPECT_EQ(g.engine().timeScale(), 0);
  EXPECT_TRUE(shown(g.engine(), "LevelHUD/HUDCanvas/Pause"));
  const double frozen = g.engine().time().gameTime;
  g.seconds(1);
  EXPECT_EQ(g.engine().time().gameTime, frozen);
  ASSERT_TRUE(fo::bot::clickButton(g.engine(), "LevelHUD/HUDCanvas/Pause/Resume"));
  g.seconds(0.5f);
  EXPECT_EQ(g.engine().timeScale(), 1);
  EXPECT_FALSE(shown(g.engine(), "LevelHUD/HUDCanvas/Pause"));
  EXPECT_GT(g.engine().time().gameTime, frozen + 0.4);
}

TEST(Level, HomeFromThePausePanelGoesThroughTheBootScene) {
  Game g;
  g.start(1, 2);
  ASSERT_TRUE(fo::bot::clickButton(g.engine(), "Player/TouchControls/A/TopBar/Pause"));
  g.seconds(0.1f);
  ASSERT_TRUE(fo::bot::clickButton(g.engine(), "LevelHUD/HUDCanvas/Pause/Home"));
  g.engine().frame(kDt);
  EXPECT_EQ(g.scene(), 0);
  EXPECT_FALSE(gamecontroller::isNext);
  EXPECT_EQ(g.engine().timeScale(), 1) << "the boot scene sets time going again";
}

// A fresh install's start: the boot scene hands over to the menu, then easy
// mode, level 1 and the gun shop's start are tapped on the menu's buttons.
void throughTheMenu(Game& g) {
  g.engine().scenes().loadSceneNow(0);
  g.seconds(1);
  ASSERT_EQ(g.scene(), 1) << "the boot scene goes on to the menu";
  std::string failedAt;
  ASSERT_TRUE(fo::bot::startFromMenu(g.engine(), 1, 1, kDt, &failedAt)) << failedAt;
}

TEST(Level, TheMenuStartsEasyLevelOneInItsScene) {
  Game g;
  throughTheMenu(g);
  EXPECT_EQ(g.scene(), 2);
  EXPECT_EQ(MainMenuShooting::modeNum, 1);
  EXPECT_EQ(LevelSelectionShooting::levelNumber, 1);
  EXPECT_EQ(gamecontroller::total_, 6);
  EXPECT_EQ(soldiers(g.engine()), 6u);
}

// --- With guns: the bot plays.

TEST(Level, TheBotWinsLevelOneIsPaidAndNextLoadsLevelTwo) {
  Game g(1);
  throughTheMenu(g);
  ASSERT_EQ(g.scene(), 2);
  ASSERT_TRUE(g.levelIsArmed());
  fo::bot::Options o;
  o.pressNext = true;
  const fo::bot::Outcome r = g.play(o);
  ASSERT_TRUE(r.win) << "kills " << r.kills << " in " << r.seconds << " s";
  EXPECT_GE(r.kills, 6);
  const int expected = 6 * 100 + (gamecontroller::headShotCounter + gamecontroller::bodyShotCounter) * 100 + 500;
  EXPECT_EQ(r.cash, expected);
  EXPECT_EQ(fo::store().getInt("Levels1"), 1);
  g.seconds(0.5f);
  EXPECT_EQ(LevelSelectionShooting::levelNumber, 2);
  EXPECT_EQ(g.scene(), 3);
  EXPECT_EQ(MainMenuShooting::totalEnemiesInLevel, 4);
  EXPECT_TRUE(gamecontroller::isNext);
}

TEST(Level, LevelEightIsWonOnlyAfterItsReinforcementWave) {
  Game g(2);
  g.start(1, 8);
  ASSERT_TRUE(g.levelIsArmed());
  const fo::bot::Outcome r = g.play();
  ASSERT_TRUE(r.win) << "kills " << r.kills << (r.fail ? ", died" : ", timed out") << " after " << r.seconds << " s";
  EXPECT_EQ(gamecontroller::currentEnemyInLevel, 6 + 3) << "one wave of three";
  EXPECT_GE(r.kills, 9);
  EXPECT_EQ(fo::store().getInt("Levels1"), 8);
}

TEST(Level, ZombieModeLevelOneIsWon) {
  Game g(4);
  g.start(3, 1);
  ASSERT_TRUE(g.levelIsArmed());
  const fo::bot::Outcome r = g.play();
  ASSERT_TRUE(r.win) << "kills " << r.kills << (r.fail ? ", died" : ", timed out") << " after " << r.seconds << " s";
  EXPECT_EQ(fo::store().getInt("Levels3"), 1);
  EXPECT_EQ(fo::store().getInt("Levels1"), 0);
}

TEST(Level, SniperLevelFiveHidesTheWalkingControlsAndIsWon) {
  Game g(5);
  g.start(1, 5);
  // The walking controls go on the sniper level.
  g.seconds(2);
  EXPECT_FALSE(shown(g.engine(), "Player/TouchControls/A/Joystick"));
  EXPECT_FALSE(shown(g.engine(), "Player/TouchControls/B/Joystick"));
  ASSERT_TRUE(g.levelIsArmed());
  const fo::bot::Outcome r = g.play();
  ASSERT_TRUE(r.win) << "kills " << r.kills << (r.fail ? ", died" : ", timed out") << " after " << r.seconds << " s";
  EXPECT_EQ(fo::store().getInt("Levels1"), 5);
}

// The scope overlay on the sniper ridge: aiming a sniper gun hides the gun
// models, shows the zoom slider and holds the camera at the scope's field of
// view, which the slider then sets; letting go brings it all back.
TEST(Level, AimingTheSniperGunBringsUpTheScopeOverlay) {
  Game g(3);
  g.start(1, 5);
  g.seconds(2);
  fo::WeaponRack* rack = InputControl::ins->weaponRack.get();
  ASSERT_NE(rack, nullptr);
  auto held = [&] { return rack->weaponOrder[static_cast<size_t>(rack->currentWeapon)].get(); };
  auto heldIsSniper = [&] {
    auto* w = held()->getComponent<WeaponBehavior>();
    return w && w->isSNiperGun;
  };
  // The next-gun button of whichever touch layout is showing.
  const bool a = g.engine().findByName("Player/TouchControls/A")->activeInHierarchy();
  const std::string next = std::string("Player/TouchControls/") + (a ? "A" : "B") + "/NextGun";
  for (int i = 0; i < 32 && !heldIsSniper(); ++i) {
    fo::bot::clickButton(g.engine(), next.c_str());
    g.seconds(1.8f);
  }
  ASSERT_TRUE(heldIsSniper()) << "the ridge's rack holds a sniper gun";
  fo::Object* model = held()->find("Pivot/Model");
  ASSERT_NE(model, nullptr);
  auto* camera = g.engine().findByName("Player/CameraRig/MainCamera")->getComponent<fo::Camera>();

  InputControl::ins->ZoomButtonCLicked(true);
  g.seconds(0.5f);
  EXPECT_TRUE(shown(g.engine(), "Player/TouchControls/ZoomSlider"));
  EXPECT_FALSE(model->activeSelf());
  EXPECT_FLOAT_EQ(camera->fieldOfView, ZoomSliderEnabled::kScopeFOV);

  // The slider's drag hands its value to the overlay.
  ZoomSliderEnabled::ins->zoomSlid->value = 10;
  g.engine().findByName("Player/CameraRig/MainCamera")->call("SliderFunction");
  g.seconds(0.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 10);
  EXPECT_EQ(ZoomSliderEnabled::ins->zoomValueText->text(), "15X");

  InputControl::ins->ZoomButtonCLicked(false);
  g.seconds(0.5f);
  EXPECT_FALSE(shown(g.engine(), "Player/TouchControls/ZoomSlider"));
  EXPECT_TRUE(model->activeSelf());
  EXPECT_GT(camera->fieldOfView, 60);
}

// Patrolling soldiers walk on the ground, not on the navigation mesh's
// coarser surface above it.
TEST(Level, PatrollingSoldiersStandOnTheGround) {
  Game g(1);
  g.start(1, 2);
  g.seconds(3);
  size_t checked = 0;
  for (EnemyAIManager* e : g.engine().findComponents<EnemyAIManager>()) {
    const fo::Vec3 feet = e->transform().position();
    fo::RayHit hit;
    ASSERT_TRUE(fo::PhysicsSystem::of(g.engine())->raycast(feet + fo::Vec3{0, 2, 0}, {0, -1, 0}, hit, 4,
                                                           fo::physics::kDefaultMask, &e->object()));
    EXPECT_NEAR(hit.point.y, feet.y, 0.03f) << e->object().path();
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

// The bot's eyes and feet: it turns its view onto a soldier in sight, and
// walks toward soldiers it cannot see.
float nearestLivingSoldier(fo::Engine& engine) {
  fo::Object* player = engine.findByName("Player");
  float best = 1e9f;
  for (EnemyAIManager* e : engine.findComponents<EnemyAIManager>())
    if (!e->isDead) best = std::min(best, glm::distance(e->transform().position(), player->transform().position()));
  return best;
}

TEST(Bot, TurnsItsViewOntoASoldierInSight) {
  Game g(6);
  g.start(1, 3);  // soldiers in sight of the start
  fo::bot::Options o;
  o.maxSeconds = 1.2f;
  g.play(o);
  fo::Object* cam = g.engine().findByName("Player/CameraRig/MainCamera");
  ASSERT_NE(cam, nullptr);
  float off = 180;
  for (EnemyAIManager* e : g.engine().findComponents<EnemyAIManager>()) {
    if (e->isDead) continue;
    const fo::Vec3 to = glm::normalize(e->transform().position() + fo::Vec3{0, 1.5f, 0} - cam->transform().position());
    off = std::min(off, std::acos(std::clamp(glm::dot(cam->transform().forward(), to), -1.0f, 1.0f)) * 57.3f);
  }
  EXPECT_LT(off, 5) << "the bot's view is on a soldier";
}

TEST(Bot, WalksTowardSoldiersOutOfSight) {
  Game g(3);
  g.start(1, 19);  // the sniper ridge: level 19's soldiers start out of sight
  const float before = nearestLivingSoldier(g.engine());
  const fo::Vec3 start = g.engine().findByName("Player")->transform().position();
  fo::bot::Options o;
  // It waits on a sniper level only for snipers still coming; one that has
  // stopped within his range it goes to find.
  o.maxSeconds = 14;
  g.play(o);
  EXPECT_GT(glm::distance(g.engine().findByName("Player")->transform().position(), start), 5);
  EXPECT_LT(nearestLivingSoldier(g.engine()), before - 5) << "from " << before << " m";
}

TEST(Bot, WalksItsWayAtAPlayersPaceWithoutTurningBack) {
  // On level 19 the bot holds the ledge while the first sniper comes into
  // range, about 8 s, and then walks out over the ridge to soldiers out of
  // sight. Each new plan of the way used to start where it was made, and a
  // metre on the bot turned back to that spot: it crept along at about a
  // metre a second, some 5 m in the time it now walks 18.
  Game g(3);
  g.start(1, 19);
  const fo::Vec3 start = g.engine().findByName("Player")->transform().position();
  fo::bot::Options o;
  o.maxSeconds = 13;
  g.play(o);
  const fo::Vec3 end = g.engine().findByName("Player")->transform().position();
  EXPECT_GT(glm::length(fo::Vec2{end.x - start.x, end.z - start.z}), 12) << "metres walked in 13 s";
}

// One seeded run of a level played by the bot, which it must win.
void expectBotWins(uint64_t seed, int mode, int level) {
  Game g(seed);
  g.start(mode, level);
  const fo::bot::Outcome r = g.play();
  EXPECT_TRUE(r.win) << (r.fail ? "died" : "timed out") << " after " << r.seconds << " s with " << r.kills
                     << " kills";
}

TEST(Bot, FiresASingleShotGunAsOftenAsItShoots) {
  // This run starts with the knife in hand; the next-gun button passes the
  // lever rifle (too slow for zombies) and stops at the pistol. Pressed
  // again before the pistol could fire, the trigger did nothing: two rounds
  // a second instead of five, and the zombie waves won.
  expectBotWins(5, 3, 6);
}

TEST(Bot, FightsTheForestCreaturesOnceTheyCharge) {
  // The forest camp's two creatures wake when the player walks near and
  // bite six hit points a second each. They are no level enemies, and the
  // bot, blind to them, bled to death in the camp's later waves.
  expectBotWins(1, 1, 32);
}

TEST(Bot, KeepsToTheFarGuardItWalksToWhenAnotherFarOneShowsUp) {
  // Level 18's guards stand far apart on both sides of the forest camp: a
  // bot that turned to whichever one it glimpsed last walked to and fro
  // between them until the clock ran out.
  expectBotWins(1, 1, 18);
}

// The bot's record over a few seeded runs of a level in one mode: it wins
// all but one at most, and no enemy gets stuck out of the player's sight.
// The sample takes one level of every environment in every mode, chosen
// among the harder ones (waves, the sniper ridge); tools/bot-table plays
// the whole table. Each cell is its own test, so they run side by side.
struct Cell {
  int level, mode;
};

void PrintTo(const Cell& c, std::ostream* os) { *os << "level " << c.level << " mode " << c.mode; }

class BotTable : public ::testing::TestWithParam<Cell> {};

TEST_P(BotTable, WinsItsSeededRunsAndNoEnemyGetsStuck) {
  constexpr uint64_t kSeeds = 4;
  const auto [level, mode] = GetParam();
  int wins = 0;
  std::string lost, stuck;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    Game g(seed);
    g.start(mode, level);
    ASSERT_TRUE(g.levelIsArmed());
    const fo::bot::Outcome r = g.play();
    if (r.win) ++wins;
    else lost += " " + std::to_string(seed) + (r.fail ? " (died)" : r.stuck ? " (stuck)" : " (timed out)");
    for (const std::string& e : r.stuckEnemies) stuck += "\n  seed " + std::to_string(seed) + ": " + e;
  }
  std::printf("level %d mode %d: %d/%d won\n", level, mode, wins, static_cast<int>(kSeeds));
  EXPECT_GE(wins, static_cast<int>(kSeeds) - 1) << "lost seeds:" << lost;
  EXPECT_TRUE(stuck.empty()) << "enemies that made no progress for 10 s out of sight:" << stuck;
}

std::vector<Cell> tableCells() {
  // Scenes 2 to 8 in turn: level n plays in scene ((n - 1) mod 7) + 2.
  std::vector<Cell> cells;
  for (int level : {22, 9, 24, 11, 12, 27, 14})
    for (int mode = 1; mode <= 3; ++mode) cells.push_back({level, mode});
  return cells;
}

std::string cellName(const ::testing::TestParamInfo<Cell>& cell) {
  return "Level" + std::to_string(cell.param.level) + "Mode" + std::to_string(cell.param.mode);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotTable, ::testing::ValuesIn(tableCells()), cellName);

}  // namespace
}  // namespace game::test
