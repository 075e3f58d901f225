/*
 * Tests how EnemiesManager fills its spawn slots, at the opening and in later waves, and how its
 * wave budget and gamecontroller's static counts follow. A test normally calls level() first,
 * which sets the counts, then roster(), which builds the manager and steps one frame so the
 * opening is placed. Waves then come through reinforcement::request or straight from
 * IndoorAGainInstantiate. Results are read by counting objects by name and by matching positions
 * to slots.
 */
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/reinforcement.h"

namespace game::test {
namespace {

// Any template tells the slots apart: the soldiers' and zombies' lists hold
// the five pickups here, so each slot places an object of its own name.
class Roster : public EnemiesTest {
 protected:
  // Takes at most 6 slots, the length of soldiers. The markers stand 10 apart, so a position
  // matches one slot only. A second call in the same test appends to spawn, whose first entries
  // still belong to the first roster.
  EnemiesManager& roster(size_t slots = 6) {
    engine.scenes().holdCallbacks();
    fo::Object& o = engine.createObject("Roster");
    EnemiesManager& r = o.addComponent<EnemiesManager>();
    const char* soldiers[] = {"drop_gold", "drop_cash", "drop_gun", "drop_health", "drop_ammo", "drop_gold"};
    for (size_t i = 0; i < slots; ++i) {
      r.enemies.push_back(findTemplate(soldiers[i]));
      r.skeletonArmy.push_back(findTemplate("enemy_shell"));
      spawn.push_back(&marker(("Spawn" + std::to_string(i)).c_str(), {10.0f * static_cast<float>(i), 0, 30}));
      r.instantiatePoint.push_back(spawn.back());
    }
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(o);
    engine.frame(kFrame);
    return r;
  }
  // Looks at soldiers' pickups only, so a zombie list's shell at the slot still gives null.
  fo::Object* placedNear(size_t slot) const {
    for (fo::Object* o : engine.roots())
      if (o->name().starts_with("Pickup_") &&
          glm::distance(o->transform().position(), spawn[slot]->transform().position()) < 0.01f)
        return o;
    return nullptr;
  }
  size_t pickups() const {
    size_t n = 0;
    for (const char* k : {"gold", "cash", "gun", "health", "ammo"}) n += countNamed(std::string("Pickup_") + k);
    return n;
  }
  std::vector<fo::Object*> spawn;
};

struct Opening {
  int mode, count;
  size_t soldiers, zombies;
};

class OpeningPlacement : public Roster, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpeningPlacement, PlacesTheLevelCountFromTheModesListAtItsSlots) {
  const Opening c = GetParam();
  level(3, c.mode, c.count);
  roster();
  EXPECT_EQ(pickups(), c.soldiers);
  EXPECT_EQ(countNamed("EnemyShell"), c.zombies);
  for (size_t i = 0; i < c.soldiers; ++i) EXPECT_NE(placedNear(i), nullptr) << "slot " << i;
  // Holds for a negative count too: with -2 nothing is placed and total_ stays -2.
  EXPECT_EQ(gamecontroller::total_, c.count) << "the controller set the counts, not the roster";
}

INSTANTIATE_TEST_SUITE_P(Modes, OpeningPlacement,
                         ::testing::Values(Opening{1, 4, 4, 0}, Opening{2, 6, 6, 0}, Opening{3, 5, 0, 5},
                                           Opening{1, 0, 0, 0}, Opening{2, -2, 0, 0}));

TEST_F(Roster, StartBudgetIsTwoBeforeLevel22AndFourFrom22) {
  LevelSelectionShooting::levelNumber = 21;
  EXPECT_EQ(roster().howManyTimesInstantiate, 2);
  LevelSelectionShooting::levelNumber = 22;
  EXPECT_EQ(roster().howManyTimesInstantiate, 4);
  EXPECT_EQ(EnemiesManager::ins.get()->howManyTimesInstantiate, 4) << "the last started roster is ins";
}

// One level's expected waves; minBatch and maxBatch differ where the batch size may vary, as on
// level 30.
struct Waves {
  int level;
  int accepted;          // waves placed before the first refusal
  int minBatch, maxBatch;
};

class WaveBudget : public Roster, public ::testing::WithParamInterface<Waves> {};

// The level opens with no enemies, so each pickup comes from a wave. On level 14 total_ goes 0, 4,
// 8, and the third request leaves it at 8.
TEST_P(WaveBudget, GivesTheLevelsWavesThenRefuses) {
  const Waves c = GetParam();
  level(c.level, 1, 0);
  EnemiesManager& r = roster();
  for (int wave = 0; wave < c.accepted; ++wave) {
    const int before = gamecontroller::total_;
    const size_t placedBefore = pickups();
    reinforcement::request(c.level);
    // The batch is measured from the change in total_, then compared with the objects placed and
    // the roster's own figure, so the three must agree.
    const int batch = gamecontroller::total_ - before;
    EXPECT_GE(batch, c.minBatch) << "wave " << wave;
    EXPECT_LE(batch, c.maxBatch) << "wave " << wave;
    EXPECT_EQ(gamecontroller::currentEnemyInLevel, gamecontroller::total_);
    EXPECT_EQ(pickups() - placedBefore, static_cast<size_t>(batch));
    EXPECT_EQ(r.instantiateTotalEnemies, batch);
  }
  const int total = gamecontroller::total_;
  const size_t placed = pickups();
  // Read before the refused request, so the checks below see what that request alone does to the
  // budget.
  const int budget = r.howManyTimesInstantiate;
  reinforcement::request(c.level);
  EXPECT_EQ(gamecontroller::total_, total);
  EXPECT_EQ(pickups(), placed);
  if (c.accepted > 0) {
    EXPECT_LT(r.howManyTimesInstantiate, 0);
    EXPECT_LT(r.howManyTimesInstantiate, budget) << "a refused request still costs";
  } else {
    EXPECT_EQ(r.howManyTimesInstantiate, budget) << "a level without waves spends nothing";
  }
}

// Levels 20 and 21 both start with a budget of 2 but give one and two waves, so the starting
// budget alone does not fix the number of waves.
INSTANTIATE_TEST_SUITE_P(Levels, WaveBudget,
                         ::testing::Values(Waves{5, 0, 0, 0}, Waves{11, 0, 0, 0}, Waves{8, 1, 3, 3},
                                           Waves{20, 1, 3, 3}, Waves{14, 2, 4, 4}, Waves{21, 2, 4, 4},
                                           Waves{30, 4, 2, 6}));

TEST_F(Roster, AWaveReusesTheFirstSlots) {
  level(8, 1, 0);
  roster();
  reinforcement::request(8);
  for (size_t i = 0; i < 3; ++i) EXPECT_NE(placedNear(i), nullptr) << "slot " << i;
  EXPECT_EQ(placedNear(3), nullptr);
}

// Calls the roster directly, so the batch size is the test's choice and not the level's.
TEST_F(Roster, ZombieModeReinforcesFromTheZombieList) {
  level(8, 3, 0);
  roster().IndoorAGainInstantiate(2);
  EXPECT_EQ(countNamed("EnemyShell"), 2u);
  EXPECT_EQ(pickups(), 0u);
}

TEST_F(Roster, WithoutAControllerAWaveIsPlacedButNotCounted) {
  // Sets only the static level number; without level() there is no controller to count the wave.
  LevelSelectionShooting::levelNumber = 8;
  roster().IndoorAGainInstantiate(3);
  EXPECT_EQ(pickups(), 3u);
  EXPECT_EQ(gamecontroller::total_, 0);
  EXPECT_EQ(gamecontroller::currentEnemyInLevel, 0);
}

TEST_F(Roster, SlotsBeyondTheSceneAreReportedAndSkipped) {
  fo::test::LogCatcher log;
  level(9, 1, 5);
  // Five enemies are asked for and three slots exist, so slots 3 and 4 are the ones reported. The
  // catcher is made before this call because the opening placement logs here.
  roster(3);
  EXPECT_EQ(pickups(), 3u) << "the slots that exist are placed";
  EXPECT_TRUE(log.contains("level 9 slot 3 has no enemies entry")) << (log.lines.empty() ? "" : log.lines[0]);
  EXPECT_TRUE(log.contains("level 9 slot 4"));
}

TEST_F(Roster, AnEmptyTemplatePlacesNothingButCountsStand) {
  level(8, 1, 0);
  EnemiesManager& r = roster();
  // Emptied after the opening, in the middle of the wave's slots 0 to 2: the slot after it must
  // still be filled, and the count still rises by 3.
  r.enemies[1] = {};
  r.IndoorAGainInstantiate(3);
  EXPECT_EQ(pickups(), 2u);
  EXPECT_EQ(gamecontroller::total_, 3);
}

}  // namespace
}  // namespace game::test
