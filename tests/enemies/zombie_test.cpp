/*
 * Checks a zombie's life against a hand-built level: creation, chasing, striking, dying under ten
 * bullets, and the kill label. The Zombies fixture sets up the level and the player's health bar,
 * and its zombie() helper wires a skeletonControll with clips, collider, bar, marker and drop
 * templates before letting its creation callbacks run. The tests then either step frames or call
 * HealthManager directly, and read the outcome from clips, bars, static counters and named
 * objects. TenBullets and Strike repeat the same body over several parameter values.
 */
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/kill_enemey.h"

namespace game::test {
namespace {

// Plain pointers into objects that the engine made, kept so that tests can look at the parts
// afterwards. They own nothing.
struct Zombie {
  skeletonControll* z = nullptr;
  fo::ClipPlayer* clips = nullptr;
  fo::Image* bar = nullptr;
  fo::Object* marker = nullptr;
  bool playing(const char* clip) const { return clips->isPlaying(clip); }
};

class Zombies : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    controller = &level(3, 3, 4);
    // Made before any zombie, because the creation test expects the zombie to have found this
    // image as its fillObject.
    fo::Object& fill = engine.createObject("PlayerBar");
    fill.tag = "fill";
    playerBar = &fill.addComponent<fo::Image>();
  }
  // A zombie at `at`; without an agent it stays exactly where it is put.
  Zombie zombie(fo::Vec3 at, bool withAgent) {
    // Callbacks are held while the parts are put together. Otherwise creation code could run on a
    // component whose fields are still null.
    engine.scenes().holdCallbacks();
    fo::Object& root = engine.createObject("Zombie");
    root.transform().setPosition(at);
    Zombie out;
    out.clips = &root.addComponent<fo::ClipPlayer>();
    for (const char* n : {"idle break02", "run", "attack double", "die02"}) out.clips->clips.push_back({loopClip(n)});
    skeletonControll& z = root.addComponent<skeletonControll>();
    if (withAgent) z.agent = &root.addComponent<fo::NavAgent>();
    z.animat = out.clips;
    z.capColl = &root.addComponent<fo::CapsuleCollider>();
    fo::Object& frame = engine.createObject("BarFrame", &root);
    // Starts hidden, so that seeing it active later proves the zombie's creation turned it on.
    frame.setActive(false);
    out.bar = &engine.createObject("Bar", &frame).addComponent<fo::Image>();
    z.healthSlider = out.bar;
    out.marker = &engine.createObject("MapMarker", &root);
    z.mapMarrrker = out.marker;
    z.instantiateGold = findTemplate("drop_gold");
    z.instantiateCash = findTemplate("drop_cash");
    z.instantiateGun = findTemplate("drop_gun");
    z.instantiateHealth = findTemplate("drop_health");
    z.instantiateBullets = findTemplate("drop_ammo");
    out.z = &z;
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(root);
    return out;
  }
  gamecontroller* controller = nullptr;
  fo::Image* playerBar = nullptr;
};

TEST_F(Zombies, CreationShowsTheBarAndIdles) {
  player({0, 0, -50});
  Zombie z = zombie({0, 0, 0}, false);
  EXPECT_TRUE(z.bar->object().parent()->activeSelf());
  EXPECT_TRUE(z.playing("idle break02"));
  EXPECT_TRUE(z.z->capColl->enabled());
  EXPECT_EQ(z.z->fillObject.get(), playerBar);
}

class TenBullets : public Zombies, public ::testing::WithParamInterface<int> {};

TEST_P(TenBullets, KillWhereverTheyHitWithoutScoreOrWaves) {
  player({0, 0, -50});
  Zombie z = zombie({0, 0, 0}, true);
  engine.scenes().holdCallbacks();
  EnemiesManager& roster = engine.createObject("Roster").addComponent<EnemiesManager>();
  engine.scenes().releaseCallbacks();
  engine.runCreateAndEnable(roster.object());
  MainMenuShooting::totalEnemiesInLevel = 0;  // the hand-built zombie is the level's
  engine.frame(kFrame);
  // isDied is checked before each hit, so hits one to nine must leave the zombie alive and the
  // tenth must kill it. The parameter picks the region: 0 leaves isBodyShot false, 1 sets it
  // before every hit.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(z.z->isDied) << "hit " << i;
    z.z->isBodyShot = GetParam() == 1;
    z.z->HealthManager();
  }
  EXPECT_TRUE(z.z->isDied);
  EXPECT_EQ(z.z->enemyHealth, 0);
  EXPECT_TRUE(z.playing("die02"));
  EXPECT_EQ(gamecontroller::total_, 3);
  EXPECT_EQ(controller->killed_, 0);
  EXPECT_EQ(roster.howManyTimesInstantiate, 2);
  EXPECT_NEAR(z.bar->fillAmount(), 0, 1e-5f);
  EXPECT_FALSE(z.bar->object().parent()->activeSelf());
  EXPECT_FALSE(z.marker->activeSelf());
  EXPECT_FALSE(z.z->capColl->enabled());
  EXPECT_FALSE(z.z->agent->enabled());
  // Comes before the pickups are counted, so a second drop from a dead zombie would raise the sum
  // to 2 and fail the test.
  z.z->HealthManager();  // a late bullet
  EXPECT_EQ(gamecontroller::total_, 3);
  size_t pickups = 0;
  // Summing over the five kinds leaves open which one drops, but demands exactly one.
  for (const char* k : {"gold", "cash", "gun", "health", "ammo"}) pickups += countNamed(std::string("Pickup_") + k);
  EXPECT_EQ(pickups, 1u);
}

INSTANTIATE_TEST_SUITE_P(Regions, TenBullets, ::testing::Values(0, 1));

struct Reach {
  float distance;
  bool hurts;
};

class Strike : public Zombies, public ::testing::WithParamInterface<Reach> {};

TEST_P(Strike, PlaysTheStrikeWithin3AndHurtsWithin2Point8PerFrame) {
  const Reach c = GetParam();
  fo::PlayerController& p = player({0, 0, 0});
  // Without an agent the zombie can't walk closer, so the distance under test holds for all ten
  // frames.
  Zombie z = zombie({0, 0, c.distance}, false);
  run(10 * kFrame);
  EXPECT_TRUE(z.playing("attack double"));
  const float frames = 10;  // its first tick comes with the first frame
  // Ten frames at 0.031 take 0.31, leaving 99.69 hit points. The bar loses the same 0.31 from a
  // full 1, leaving 0.69. At 2.9 the strike plays but both stay full.
  EXPECT_NEAR(p.hitPoints, c.hurts ? 100 - frames * 0.031f : 100, 1e-3f);
  EXPECT_NEAR(playerBar->fillAmount(), c.hurts ? 1 - frames * 0.031f : 1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, Strike, ::testing::Values(Reach{2.8f, true}, Reach{2.9f, false}));

TEST_F(Zombies, ChasesFromAfarAndFreezesOnceThePlayerIsDead) {
  fo::PlayerController& p = player({0, 0, -20});
  Zombie z = zombie({0, 0, 10}, true);
  run(0.5f);
  EXPECT_TRUE(z.playing("run"));
  EXPECT_LT(glm::distance(z.z->agent->destination(), fo::Vec3(0, 0, -20)), 0.5f);
  p.ApplyDamage(1000);
  // The new spot is 20 units from the old one, far beyond the 0.5 tolerance, so a zombie still
  // chasing would be caught by the destination check.
  movePlayer({20, 0, -20});
  run(0.5f);
  EXPECT_TRUE(z.playing("run")) << "its last action";
  EXPECT_LT(glm::distance(z.z->agent->destination(), fo::Vec3(0, 0, -20)), 0.5f) << "no new destination";
}

TEST_F(Zombies, KillLabelShowsTheClassWideCounter) {
  fo::Object& o = engine.createObject("Kills");
  fo::Text& text = o.addComponent<fo::Text>();
  o.addComponent<KillEnemey>();
  KillEnemey::KillEnmey = 7;
  engine.frame(kFrame);
  EXPECT_EQ(text.text(), "Kill :7");
  // The counter is static and outlives this test's engine, so it is put back for the tests that
  // follow.
  KillEnemey::KillEnmey = 0;
}

}  // namespace
}  // namespace game::test
