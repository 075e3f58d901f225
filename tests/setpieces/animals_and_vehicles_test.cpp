/*
 * Places the set-piece enemies (stag, tank, helicopter and dinosaur) at chosen distances from a
 * player at the origin, steps frames and checks how they move, fire and die. Results are read from
 * the clip being played, the muzzle's active state, the position and the hit points the player has
 * lost. Shots at an enemy go through the hit helper, which makes the same two calls as the gun.
 * The stag also depends on static game state, gamecontroller::isFire and mainmenu::currentlevel,
 * which the tests that need it set before building the figure.
 */
#include <gtest/gtest.h>

#include "game/setpieces/dino.h"
#include "game/setpieces/stag_ai.h"
#include "game/setpieces/vehicles.h"
#include "platform/anim/animator.h"
#include "platform/engine/data.h"
#include "platform/fps/player_controller.h"
#include "setpieces_fixture.h"

namespace game::test {
namespace {

// Gives the player a total of 1 hit point, so damageTaken is simply 1 minus what is left. The
// builders put figures on the negative z axis, so a figure that comes closer has a rising z.
class Animals : public SetpieceTest {
 protected:
  void SetUp() override {
    SetpieceTest::SetUp();
    controller = &player.addComponent<fo::PlayerController>();
    controller->hitPoints = controller->maximumHitPoints = 1;  // small, so float steps stay exact enough
  }
  // The root is moved to its distance after the build but before the test steps any frame. The
  // reference returned belongs to the engine's object and must not be used once the stag has gone.
  stag_AI& buildStag(float distance) {
    fo::Object& root = make("Stag");
    stag_AI* s = nullptr;
    build(root, [&] {
      clipsOf(root, {"MG_IDLE", "MR_Run", "MRG_FireReady_squat", "death"});
      s = &root.addComponent<stag_AI>();
      s->muzzle = &make("Muzzle", &root);
      s->playerDamage = controller;
      s->player = {&player};
    });
    root.transform().setPosition({0, 0, -distance});
    return *s;
  }
  // Serves any vehicle type that has the muzzle, player, damage and explosion fields set here. The
  // root gets both a self-starting clip and an Animator, so a test can see which of them the
  // vehicle stops when it fires.
  template <class Vehicle>
  Vehicle& buildVehicle(const char* name, float distance) {
    fo::Object& root = make(name);
    Vehicle* v = nullptr;
    build(root, [&] {
      clipsOf(root, {"Rotor"}).playAutomatically = true;
      auto& a = root.addComponent<fo::Animator>();
      a.states = {{"Roll"}};
      v = &root.addComponent<Vehicle>();
      v->muzzle = &make("Muzzle", &root);
      v->playerDamage = controller;
      v->player = {&player};
      // The explosion is a bare object named Blast, the name that blasts counts.
      v->explision = {std::make_shared<fo::Template>(
          "blast", fo::DataDoc::parse(R"({"name": "Blast"})", "blast.json"))};
    });
    root.transform().setPosition({0, 0, -distance});
    return *v;
  }
  // What the gun does to an enemy it hits.
  static void hit(EnemyHitTarget& t, HitRegion r) {
    // HealthManager takes no argument, so the region has to be marked before it is called.
    t.markHitRegion(r);
    t.HealthManager();
  }
  float damageTaken() const { return 1 - controller->hitPoints; }
  static bool playing(fo::Component& c, const char* clip) {
    return c.object().getComponent<fo::ClipPlayer>()->isPlaying(clip);
  }
  // Counts instead of searching by name, so a second explosion would show up as 2. It looks at
  // root objects alone and would miss a blast placed under a parent.
  int blasts() const {
    int n = 0;
    for (fo::Object* r : engine.roots()) n += r->name() == "Blast";
    return n;
  }

  fo::Object& player = make("Player");
  fo::PlayerController* controller = nullptr;
};

TEST_F(Animals, StagIdlesUntilThePlayerHasFired) {
  stag_AI& s = buildStag(10);
  // Marks the stag as already provoked, and 10 is nearer than the 15 at which it fires elsewhere,
  // so what holds it back is isFire, which this test leaves alone.
  s.firstshoot = 1;
  frames(5);
  EXPECT_TRUE(playing(s, "MG_IDLE"));
  EXPECT_EQ(damageTaken(), 0);
  EXPECT_FLOAT_EQ(s.distance4, 10);
  EXPECT_FALSE(s.muzzle->activeSelf()) << "hidden from creation";
}

TEST_F(Animals, FiredUponStagRunsInFrom25) {
  gamecontroller::isFire = true;
  stag_AI& s = buildStag(25);
  frames(1);
  EXPECT_TRUE(playing(s, "MR_Run"));
  EXPECT_FALSE(s.muzzle->activeSelf());
  EXPECT_NEAR(s.transform().position().z, -25 + 4 * kDt, 1e-4f) << "speed 4 per second";
  EXPECT_GT(glm::dot(s.transform().forward(), fo::Vec3(0, 0, 1)), 0.999f) << "faces the player";
  EXPECT_EQ(damageTaken(), 0);
}

struct FireCase {
  int huntLevel;
  float perFrame;
};

class StagFire : public Animals, public ::testing::WithParamInterface<FireCase> {};

TEST_P(StagFire, At15ItFiresEveryFrameByTheHuntLevel) {
  gamecontroller::isFire = true;
  mainmenu::currentlevel = GetParam().huntLevel;
  stag_AI& s = buildStag(15);
  frames(10);
  // Ten frames cost 0.03 at levels 1 and 3 and 0.5 at levels 4 and 12. Both stay below the
  // player's 1 hit point, so the loss is not cut short at zero.
  EXPECT_NEAR(damageTaken(), 10 * GetParam().perFrame, 1e-6f);
  EXPECT_TRUE(playing(s, "MRG_FireReady_squat"));
  EXPECT_TRUE(s.muzzle->activeSelf());
  EXPECT_FLOAT_EQ(s.transform().position().z, -15) << "stands to fire";
}

// Levels 3 and 4 lie on either side of the step in damage; 1 and 12 check values further out on
// each side.
INSTANTIATE_TEST_SUITE_P(Levels, StagFire,
                         ::testing::Values(FireCase{1, 0.003f}, FireCase{3, 0.003f}, FireCase{4, 0.05f},
                                           FireCase{12, 0.05f}));

TEST_F(Animals, UnprovokedStagWatchesFromAfarAProvokedOneComes) {
  gamecontroller::isFire = true;
  stag_AI& s = buildStag(40);
  frames(3);
  EXPECT_TRUE(playing(s, "MG_IDLE"));
  EXPECT_FLOAT_EQ(s.transform().position().z, -40);
  // At 40 the stag keeps still even though isFire is set. The hit changes firstshoot, and from the
  // same distance it now starts to run.
  hit(s, HitRegion::Head);
  EXPECT_EQ(s.firstshoot, 1) << "a hit provokes, whatever its region";
  EXPECT_FALSE(s.hitTargetDead());
  frames(1);
  EXPECT_TRUE(playing(s, "MR_Run"));
  EXPECT_GT(s.transform().position().z, -40);
}

TEST_F(Animals, SecondHitKillsTheStagWhichGoesAfter2Point1Seconds) {
  gamecontroller::isFire = true;
  stag_AI& s = buildStag(15);
  frames(1);
  ASSERT_EQ(s.object().getComponent<EnemyHitTarget>(), &s) << "the gun finds it on the root";
  hit(s, HitRegion::Legs);
  EXPECT_GT(s.hitHealth(), 0);
  hit(s, HitRegion::Body);
  EXPECT_EQ(s.hitHealth(), 0) << "the gun reads the kill";
  EXPECT_TRUE(s.hitTargetDead());
  // The health reads 0 straight after the hit, but the clip and the muzzle are checked after the
  // next frame.
  frames(1);
  EXPECT_TRUE(playing(s, "death"));
  EXPECT_FALSE(s.muzzle->activeSelf());
  EXPECT_FALSE(s.togglegamescore);
  const float taken = damageTaken();
  // The death frame plus 2.0 s falls just short of the 2.1 s, and the further 0.2 s goes past it.
  seconds(2.0f);
  EXPECT_TRUE(alive("Stag"));
  EXPECT_EQ(damageTaken(), taken) << "a dying figure does not fire";
  seconds(0.2f);
  EXPECT_FALSE(alive("Stag"));
}

TEST_F(Animals, TankFiresInsideRangeAndExplodesOnceAt10) {
  auto& tank = buildVehicle<TankCOntroller>("Tank", 36);
  // Just short of the 10 in the test's name, so the single hit below is enough to destroy the
  // tank.
  tank.firstshoot = 9.5f;
  EXPECT_GT(tank.hitHealth(), 0);
  frames(2);
  EXPECT_EQ(damageTaken(), 0) << "36 m is out of range";
  EXPECT_FALSE(tank.muzzle->activeSelf());
  EXPECT_TRUE(tank.object().getComponent<fo::Animator>()->enabled());

  tank.transform().setPosition({0, 0, -34});
  frames(10);
  EXPECT_GT(damageTaken(), 0.5f) << "a real shot leaves at once, not a scratch a frame";
  EXPECT_TRUE(tank.muzzle->activeSelf());
  EXPECT_FALSE(tank.object().getComponent<fo::Animator>()->enabled()) << "stops to fire";

  hit(tank, HitRegion::Body);
  EXPECT_EQ(tank.hitHealth(), 0);
  frames(1);
  EXPECT_EQ(blasts(), 1);
  EXPECT_FALSE(tank.muzzle->activeSelf());
  const fo::Object* blast = engine.findByName("Blast");
  EXPECT_EQ(blast->transform().position(), fo::Vec3(0, 0, -34));
  // Gives a repeated explosion three frames in which to add another Blast root.
  frames(3);
  EXPECT_EQ(blasts(), 1) << "explodes once";
  seconds(0.1f);
  EXPECT_FALSE(alive("Tank"));
}

TEST_F(Animals, HelicopterFacesThePlayerEvenOutOfRange) {
  auto& heli = buildVehicle<HelicopterController>("Helicopter", 0);
  // About 51 m away, the square root of 900 + 100 + 1600; the later position is about 17 m away.
  heli.transform().setPosition({30, 10, 40});
  frames(2);
  const fo::Vec3 toPlayer = glm::normalize(-heli.transform().position());
  EXPECT_GT(glm::dot(heli.transform().forward(), toPlayer), 0.999f);
  EXPECT_TRUE(playing(heli, "Rotor")) << "out of range it flies on";
  EXPECT_EQ(damageTaken(), 0);

  heli.transform().setPosition({10, 10, 10});
  frames(1);
  EXPECT_FALSE(heli.object().getComponent<fo::ClipPlayer>()->isPlaying());
  EXPECT_GT(damageTaken(), 0);
  // All ten hits land with no frame between them, so each call has to count by itself and not once
  // per frame.
  for (int i = 0; i < 10; ++i) hit(heli, HitRegion::Arms);
  frames(1);
  EXPECT_EQ(blasts(), 1);
}

TEST_F(Animals, DinoWalksToItsTargetOnceHit) {
  fo::Object& root = make("Dino");
  dino* d = nullptr;
  build(root, [&] {
    clipsOf(root, {"walk"});
    d = &root.addComponent<dino>();
    d->speed = 3;
    fo::Object& target = make("Target");
    target.transform().setPosition({0, 0, 30});
    d->target = &target;
  });
  frames(5);
  EXPECT_EQ(root.transform().position(), fo::Vec3(0, 0, 0));
  // Calls start by hand and then requires anim to be set, so that the clip can be checked both
  // before and after the hit.
  d->start();
  ASSERT_TRUE(d->anim);
  EXPECT_FALSE(d->anim->isPlaying("walk"));
  hit(*d, HitRegion::Head);
  EXPECT_GT(d->hitHealth(), 0) << "a hit never kills it";
  // Sixty frames make one second, so at speed 3 it covers 3 of the 30 units to its target.
  frames(60);
  EXPECT_NEAR(root.transform().position().z, 3, 1e-3f);
  EXPECT_TRUE(d->anim->isPlaying("walk"));
}

}  // namespace
}  // namespace game::test
