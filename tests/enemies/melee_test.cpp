/*
 * Runs two kinds of melee creature through an engine stepped frame by frame: EnemyAI, which wakes
 * by distance to the player and wakes the others through the static allcome, and MyEnemy, which
 * shuttles between two stations. Each builder holds the scene callbacks until the component's
 * fields are filled in, so creation sees them set. The tests then step game time and read
 * positions, hit points and the shared flags.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "enemies_fixture.h"

namespace game::test {
namespace {

class Melee : public EnemiesTest {
 protected:
  EnemyAI& creature(fo::Vec3 at, fo::PlayerController& p, int wake = 10) {
    engine.scenes().holdCallbacks();
    fo::Object& o = engine.createObject("Creature");
    o.transform().setPosition(at);
    EnemyAI& ai = o.addComponent<EnemyAI>();
    ai.player = &p.object();
    ai.enemy = &o;
    ai.activationDist = wake;
    ai.attackDist = 2;
    ai.playerDamage = &p;
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(o);
    return ai;
  }
};

// Only near (8 off) and biter (1 off) stand inside the wake distance of 10; far is about 84.9 off
// and can only move through allcome.
TEST_F(Melee, OneCreatureWakingWakesThemAllAndTheNearOnesBite) {
  level(1, 1, 0);
  fo::PlayerController& p = player({0, 0, 0});
  EnemyAI& near = creature({0, 0, 8}, p);
  EnemyAI& far = creature({60, 0, 60}, p);
  EnemyAI& biter = creature({1, 0, 0}, p);
  engine.frame(kFrame);
  EXPECT_TRUE(EnemyAI::allcome);
  run(0.5f);
  EXPECT_LT(glm::distance(far.transform().position(), fo::Vec3(0, 0, 0)), std::hypot(60.0f, 60.0f) - 5)
      << "the far one charges too";
  EXPECT_LT(near.transform().position().z, 8.0f);
  // Thirty bites of 0.1 take 100 down to 97; the 0.01 allows for float rounding.
  EXPECT_LT(p.hitPoints, 100 - 30 * 0.1f + 0.01f) << "bitten every frame in reach";
  EXPECT_EQ(EnemyAI::instance.get(), &biter);
}

TEST_F(Melee, DormantBeyondTheWakeDistanceAndIdleOnceTheLevelIsWon) {
  gamecontroller& c = level(1, 1, 0);
  fo::PlayerController& p = player({0, 0, 0});
  EnemyAI& a = creature({0, 0, 30}, p);
  run(0.2f);
  EXPECT_FALSE(EnemyAI::allcome);
  EXPECT_FLOAT_EQ(a.transform().position().z, 30);
  c.iswin = true;
  // Set only after iswin, so this checks that isfire wakes nobody in a won level.
  a.isfire = true;
  run(0.2f);
  EXPECT_FALSE(EnemyAI::allcome);
}

class Shuttle : public EnemiesTest {
 protected:
  // Loads a one-object scene file named `sceneName`, then a shuttling creature.
  MyEnemy& shuttle(const std::string& sceneName) {
    // Both tests use the same level(1, 1, 0), so the loaded scene's name is what tells them apart.
    const std::string path = ::testing::TempDir() + sceneName + ".json";
    std::ofstream(path) << R"({"name": ")" << sceneName << R"(", "objects": [{"name": "Ground"}]})";
    EXPECT_TRUE(engine.scenes().loadSceneFileNow(path).empty());
    gamecontroller& c = level(1, 1, 0);
    c.isStartNow = true;
    engine.scenes().holdCallbacks();
    fo::Object& o = engine.createObject("Shuttler");
    MyEnemy& m = o.addComponent<MyEnemy>();
    m.Enemy = &o;
    m.EnemyTargetPoint1 = &marker("Station1", {0, 0, 0});
    m.EnemyTargetPoint2 = &marker("Station2", {0, 0, 10});
    m.hideDistance = 1;
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(o);
    return m;
  }
};

TEST_F(Shuttle, StandsStillInLevel1) {
  MyEnemy& m = shuttle("level1");
  run(1);
  EXPECT_FALSE(m.AttackEnemy);
  EXPECT_EQ(m.transform().position(), fo::Vec3(0, 0, 0));
}

TEST_F(Shuttle, ElsewhereWaitsAtTheFirstStationThenWalksOn) {
  MyEnemy& m = shuttle("level2");
  run(4);
  EXPECT_LT(glm::distance(m.transform().position(), fo::Vec3(0, 0, 0)), 0.5f) << "shows its attack for 5 s";
  // Carries the clock past the 5 s wait, to 5.5 s; the next second is for walking.
  run(1.5f);
  run(1);
  EXPECT_GT(m.transform().position().z, 1.0f) << "walks toward station 2";
  EnemyAI::allcome = true;
  const fo::Vec3 at = m.transform().position();
  run(0.5f);
  EXPECT_EQ(m.transform().position(), at) << "a woken EnemyAI stops it for good";
}

}  // namespace
}  // namespace game::test
