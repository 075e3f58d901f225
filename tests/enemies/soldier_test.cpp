/*
 * Tests what a soldier run by EnemyAIManager does as the player's distance, visibility and hits on
 * the soldier change: patrol, chase, fire, run in or stand. SetUp opens level 3 in mode 2; a test
 * then places the player before the soldier, steps frames and moves the player or a blocking
 * collider. Orders are read from the nav agent's speed and destination, the clip being played, the
 * scheduled calls and the bullets left. Since looks happen only once a quarter second, checks that
 * follow a change in sight step 0.3 s first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "enemies_fixture.h"

namespace game::test {
namespace {

// Distance over the ground; height is left out, so an agent's or marker's y does not count.
float across(fo::Vec3 a, fo::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// True within about 2.6 degrees of the target (cosine 0.999), pitch ignored. The target must
// differ from the soldier's position in x or z, as a zero vector has no direction.
bool facing(const fo::Transform& t, fo::Vec3 target) {
  const fo::Vec3 to = target - t.position();
  return glm::dot(glm::normalize(fo::Vec3(to.x, 0, to.z)), glm::normalize(fo::Vec3(t.forward().x, 0, t.forward().z))) >
         0.999f;
}

class Soldiers : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    level(3, 2, 6);
  }
  // Frames until `done` holds, at most `seconds` of game time.
  template <class F>
  bool runUntil(F done, float seconds) {
    // The condition is tested after each frame, never before the first, so a state that already
    // held still costs one frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      engine.frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(Soldiers, UnhitPatrolSoldierWalksItsWaypointsWhileThePlayerIsBeyond25) {
  // The patrol's centre is 50 from the player, twice the 25 at which he would matter.
  player({0, 0, -30});
  const fo::Vec3 centre{0, 0, 20};
  Soldier s = soldier(centre, {.patrol = true}, waypoints(centre));
  EnemyAIManager& ai = *s.ai;
  const fo::Vec3 way1 = engine.findByName("Way1")->transform().position();

  ASSERT_TRUE(runUntil([&] { return ai.moveTowardPoint == 1; }, 10)) << "reached waypoint 0";
  // moveTowardPoint changes on the frame a waypoint is reached; one more frame lets the soldier
  // turn to the next.
  engine.frame(kFrame);
  EXPECT_TRUE(facing(ai.transform(), way1)) << "turns to waypoint 1 while heading there";
  EXPECT_LT(across(s.agent->destination(), way1), 0.5f);
  EXPECT_TRUE(s.playing("Walk"));
  ASSERT_TRUE(runUntil([&] { return ai.moveTowardPoint == 2; }, 15)) << "reached waypoint 1";
  EXPECT_LE(ai.movementPointsDistance[1], EnemyAIManager::kWaypointReached);
  EXPECT_GT(ai.currentDistance, 0.0f) << "measured";
  EXPECT_EQ(ai.currentBullets, ai.totalBullet) << "never fired";
}

TEST_F(Soldiers, OneLegHitInChallengeModeSendsItRunningAt6WithoutFiring) {
  player({0, 0, -30});
  // The waypoints lie ahead of the soldier and the player behind, so the destination shows which
  // of the two it runs to.
  Soldier s = soldier({0, 0, 0}, {.patrol = true}, waypoints({0, 0, 20}));
  engine.frame(kFrame);
  shoot(*s.ai, Region::Legs);
  EXPECT_FLOAT_EQ(s.ai->totalBulletsToDie, 4.9f);
  run(0.5f);
  EXPECT_FLOAT_EQ(s.agent->speed, 6);
  EXPECT_TRUE(s.playing("Run"));
  EXPECT_LT(across(s.agent->destination(), {0, 0, -30}), 0.5f);
  EXPECT_FALSE(s.ai->isScheduled("InstantiateBullets"));
  EXPECT_EQ(s.ai->currentBullets, s.ai->totalBullet);
}

TEST_F(Soldiers, AWallOnTheSightRayMeansChaseAndTurnThenFireOnceThePlayerIsSeen) {
  player({0, 0, 10});
  fo::Object& wall = marker("Wall", {0, 1.5f, 6});
  // Covers x from -3 to 3 and y from 0 to 3 between soldier and player, so the sight ray cannot
  // pass round or over it.
  wall.addComponent<fo::BoxCollider>().size = {6, 3, 0.5f};
  Soldier s = soldier({0, 0, 0}, {.patrol = true}, waypoints({0, 0, 0}));
  run(0.3f);
  EXPECT_FALSE(s.ai->playerVisible());
  EXPECT_FLOAT_EQ(s.agent->speed, 4);
  EXPECT_TRUE(s.playing("Run"));
  EXPECT_FALSE(s.agent->isStopped);

  s.object().transform().setEulerAngles({0, 90, 0});  // away, so the turn can be seen
  // The chase is now about 0.8 s old; the next 0.3 s carries it past the 1 s mark at which
  // LookAtPlayer is due.
  run(0.5f);
  EXPECT_FALSE(facing(s.object().transform(), {0, 0, 10})) << "no turn before 1 s";
  run(0.3f);
  EXPECT_TRUE(facing(s.object().transform(), {0, 0, 10})) << "LookAtPlayer 1 s after the chase began";
  EXPECT_EQ(s.ai->currentBullets, s.ai->totalBullet);

  wall.setActive(false);
  run(0.3f);
  EXPECT_TRUE(s.ai->playerVisible());
  EXPECT_TRUE(s.agent->isStopped);
  EXPECT_TRUE(s.playing("fire"));
  EXPECT_FLOAT_EQ(s.agent->speed, 3.5f);
  EXPECT_LT(s.ai->currentBullets, s.ai->totalBullet) << "shots left";
  // The pending turn belongs to the chase and must be dropped once the soldier opens fire.
  EXPECT_FALSE(s.ai->isScheduled("LookAtPlayer"));
}

// Soldiers placed together look on frames of their own, each still once a
// quarter second: every one sees a player stepping out from behind a wall
// within a quarter second, and they do not all see him on the same frame.
TEST_F(Soldiers, SoldiersPlacedTogetherLookOnTheirOwnFramesEachOnceAQuarterSecond) {
  player({0, 0, 10});
  fo::Object& wall = marker("Wall", {0, 1.5f, 6});
  wall.addComponent<fo::BoxCollider>().size = {20, 3, 0.5f};
  std::vector<Soldier> squad;
  for (int i = 0; i < 8; ++i) squad.push_back(soldier({-3.5f + static_cast<float>(i), 0, 0}, {}));  // on watch only
  // Sight follows the soldier's heading, so each is aimed at the player and only the wall keeps
  // him hidden.
  for (const Soldier& s : squad) s.object().transform().turnToward({0, 0, 10});
  run(1);
  for (const Soldier& s : squad) ASSERT_FALSE(s.ai->playerVisible());

  wall.setActive(false);
  // -1 means not seen yet; only the first frame of sight is kept. The loop runs to twice the
  // allowed 15 frames, so a late look is recorded as late and not as missing.
  std::vector<int> sawOn(squad.size(), -1);
  for (int frame = 0; frame < 30; ++frame) {
    engine.frame(kFrame);
    for (size_t k = 0; k < squad.size(); ++k)
      if (sawOn[k] < 0 && squad[k].ai->playerVisible()) sawOn[k] = frame;
  }
  for (int f : sawOn) {
    EXPECT_GE(f, 0) << "never saw the player";
    EXPECT_LE(f, 15) << "looked less than once a quarter second";
  }
  EXPECT_GT(std::set<int>(sawOn.begin(), sawOn.end()).size(), 2u) << "the squad looks on the same frames";
}

// The sight answer is given again without a cast only while nothing that
// could change it has moved; a soldier who does not see the player casts
// again as soon as the player comes onto his sight line.
TEST_F(Soldiers, TheSightAnswerIsKeptOnlyWhileNothingOnTheSightLineMoves) {
  player({0, 0, 10});
  // Stands behind each place the player takes in front of the soldier, so a ray that misses him
  // can end on a collider.
  marker("Backstop", {0, 1.5f, 16}).addComponent<fo::BoxCollider>().size = {40, 3, 0.5f};
  Soldier s = soldier({0, 0, 0}, {});  // on watch only: he stays as placed
  const EnemyAIManager& ai = *s.ai;
  run(0.3f);
  ASSERT_TRUE(ai.playerVisible());
  const uint64_t saved = ai.sightRaysSaved();
  run(1);
  EXPECT_TRUE(ai.playerVisible());
  // One second holds about four looks; asking for three saved casts leaves room for where in the
  // cycle the second begins.
  EXPECT_GE(ai.sightRaysSaved(), saved + 3) << "nothing moved, yet the sight ray was cast again";

  struct Step {
    const char* what;
    std::function<void()> change;
    bool seen;
  };
  fo::Object& crate = marker("Crate", {0, 1, 5});
  // Switched off before it gets its collider, so it blocks nothing until the first step.
  crate.setActive(false);
  crate.addComponent<fo::BoxCollider>().size = {1, 2, 1};
  const Step steps[] = {
      {"a crate put between", [&] { crate.setActive(true); }, false},
      {"the crate taken away", [&] { crate.setActive(false); }, true},
      {"the player steps aside", [&] { movePlayer({5, 0, 10}); }, false},
      {"the player steps back into the sight line", [&] { movePlayer({0, 0, 8}); }, true},
      {"the player goes behind the soldier", [&] { movePlayer({0, 0, -6}); }, false},
      {"the player comes round in front, further off", [&] { movePlayer({0.2f, 0, 13}); }, true},
  };
  // The steps build on each other: each starts from the crate and player as the last one left
  // them, so their order matters. The answer must flip every time, which a kept stale answer would
  // fail.
  for (const Step& st : steps) {
    st.change();
    run(0.3f);
    EXPECT_EQ(ai.playerVisible(), st.seen) << st.what;
  }
}

// One standing soldier's case: budget goes into totalBulletsToDie, and inSight picks the side the
// player stands on at the given distance. clip is null when no order is expected, and is not read
// then.
struct Watch {
  float budget;
  float distance;
  bool inSight;
  float speed;         // 0: no order given
  const char* clip;
};

class StandingWatch : public Soldiers, public ::testing::WithParamInterface<Watch> {};

TEST_P(StandingWatch, OrdersByBudgetAndDistance) {
  const Watch c = GetParam();
  // On the sight ray (+z) or off it.
  player(c.inSight ? fo::Vec3{0, 0, c.distance} : fo::Vec3{c.distance, 0, 0});
  Soldier s = soldier({0, 0, 0}, {.standing = true});
  s.ai->totalBulletsToDie = c.budget;
  // Taken before any frame runs, so an unchanged speed proves no order was given.
  const float templateSpeed = s.agent->speed;
  run(0.1f);
  if (c.speed == 0) {
    EXPECT_FLOAT_EQ(s.agent->speed, templateSpeed);
    EXPECT_FALSE(s.agent->hasPath());
    EXPECT_TRUE(s.playing("idle"));
  } else {
    EXPECT_FLOAT_EQ(s.agent->speed, c.speed);
    EXPECT_TRUE(s.playing(c.clip));
  }
  // The budget was written straight to the field, with no shot, and the label must still read 100.
  EXPECT_EQ(s.label->text(), "100");
}

// With budget 5 the soldier runs in from 20 but stands at 25; with 3 it still runs at 30 and
// stands at 40; with 0.5 it stands at 30. At 10 the speed is 4 whatever the budget, and sight
// decides between firing and running.
INSTANTIATE_TEST_SUITE_P(
    Bands, StandingWatch,
    ::testing::Values(Watch{5, 20, false, 6.5f, "Run"}, Watch{5, 40, false, 0, nullptr},
                      Watch{5, 25, false, 0, nullptr}, Watch{0.5f, 30, false, 0, nullptr},
                      Watch{3, 30, false, 6.5f, "Run"}, Watch{3, 40, false, 0, nullptr},
                      Watch{5, 10, false, 4, "Run"}, Watch{5, 10, true, 4, "fire"},
                      Watch{0.5f, 10, true, 4, "fire"}));

TEST_F(Soldiers, OnASniperLevelEverySoldierPatrolsFirstThenFiresFrom65Unseen) {
  // Replaces the level 3 of SetUp before the soldier is created. The player stands off to the side
  // of the soldier's +z heading, so distance and not sight must start the fire.
  LevelSelectionShooting::levelNumber = 12;
  player({40, 0, 0});  // within 65 of the whole patrol
  Soldier s = soldier({0, 0, 0}, {.standing = true}, waypoints({0, 0, 20}));
  run(2.9f);
  EXPECT_TRUE(s.playing("Walk"));
  EXPECT_EQ(s.ai->currentBullets, s.ai->totalBullet);
  // 9.1 s in all: the soldier still walks at 2.9 s and must be firing by now.
  run(6.2f);
  EXPECT_TRUE(s.playing("fire"));
  EXPECT_TRUE(s.agent->isStopped);
  EXPECT_LT(s.ai->currentBullets, s.ai->totalBullet);

  movePlayer({100, 0, 0});
  run(0.2f);
  // Read after the pending shots are cancelled, so the next half second must leave it unchanged.
  const int shots = s.ai->currentBullets;
  EXPECT_TRUE(s.playing("Run"));
  EXPECT_FALSE(s.ai->isScheduled("InstantiateBullets"));
  run(0.5f);
  EXPECT_EQ(s.ai->currentBullets, shots);
}

TEST_F(Soldiers, AfterThePlayersDeathEverySoldierPatrols) {
  fo::PlayerController& p = player({0, 0, 10});
  // Each soldier gets waypoints under its own prefix, so that a lookup by name cannot send one to
  // the other's patrol.
  Soldier a = soldier({0, 0, 0}, {.patrol = true, .canShoot = true}, waypoints({0, 0, 0}, "A"));
  Soldier b = soldier({3, 0, 0}, {.standing = true, .canShoot = true}, waypoints({3, 0, 0}, "B"));
  run(0.3f);
  EXPECT_TRUE(a.playing("fire"));
  p.ApplyDamage(1000);
  run(0.3f);
  for (const Soldier* s : {&a, &b}) {
    EXPECT_TRUE(s->playing("Walk"));
    EXPECT_FALSE(s->agent->isStopped);
  }
  EXPECT_LT(across(a.agent->destination(), engine.findByName("A0")->transform().position()), 0.5f);
}

TEST_F(Soldiers, ARunInCancelsEveryPendingShot) {
  player({0, 0, 10});
  Soldier s = soldier({0, 0, 0}, {.patrol = true, .canShoot = true});
  run(0.5f);
  ASSERT_TRUE(s.playing("fire"));
  // Without a shot pending here, the check after the player moves off would pass with nothing
  // cancelled.
  ASSERT_TRUE(s.ai->isScheduled("InstantiateBullets"));
  movePlayer({0, 0, 40});
  engine.frame(kFrame);
  EXPECT_FALSE(s.ai->isScheduled("InstantiateBullets"));
  const int shots = s.ai->currentBullets;
  run(1);
  EXPECT_EQ(s.ai->currentBullets, shots) << "no bullet after the run-in";
  EXPECT_FLOAT_EQ(s.agent->speed, 6);
}

TEST_F(Soldiers, AMissingWaypointIsReportedAndThePatrolWalksTheOthers) {
  // Must exist before the soldier is made, as the missing name is reported while it is being set
  // up.
  fo::test::LogCatcher log;
  player({0, 0, -40});
  std::vector<std::string> names = waypoints({0, 0, 20});
  names[1] = "Nowhere";
  Soldier s = soldier({0, 0, 20}, {.patrol = true}, names);
  EXPECT_TRUE(log.contains("level 3 has no waypoint 1 \"Nowhere\""));
  // Reaching index 3 means the patrol got past the missing entry 1 and did not wait at it.
  ASSERT_TRUE(runUntil([&] { return s.ai->moveTowardPoint == 3; }, 15));
  EXPECT_TRUE(s.playing("Walk"));
}

}  // namespace
}  // namespace game::test
