/*
 * Checks what a hit does to a soldier, from hit points to the end of the level. A hit enters
 * through shoot(), HealthManager lowers enemyHealth and refreshes the label and bar, and the hit
 * that reaches zero runs the death: ragdoll, pickup, kill count and perhaps a new wave. Most
 * results are read straight after the shot because they happen within the call; frames are run
 * where time matters. The player usually stands 60 m away, leaving the hits as what changes the
 * soldier.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies_fixture.h"
#include "game/enemies/bullet_forward_movement.h"
#include "game/enemies/outline.h"
#include "platform/render/model_renderer.h"

namespace game::test {
namespace {

class Health : public EnemiesTest {
 protected:
  Soldier standingSoldier(fo::Vec3 at = {0, 0, 0}) { return soldier(at, {.standing = true}); }
};

// One row of the table: in this mode, hits on this region kill on hit number `hits` and not
// before.
struct Kill {
  int mode;
  Region region;
  int hits;  // the hit that kills
};

class HitsToKill : public Health, public ::testing::WithParamInterface<Kill> {};

TEST_P(HitsToKill, DiesOnExactlyTheRowsHit) {
  const Kill c = GetParam();
  level(3, c.mode, 6);
  player({0, 0, -60});
  Soldier s = standingSoldier();
  // Starts at 1 and so fires one hit fewer than the row says. For a head row it fires none, and
  // the check below sees an unhurt soldier.
  for (int i = 1; i < c.hits; ++i) shoot(*s.ai, c.region);
  EXPECT_FALSE(s.ai->isDead);
  EXPECT_GT(s.ai->enemyHealth, 0);
  shoot(*s.ai, c.region);
  EXPECT_TRUE(s.ai->isDead);
  EXPECT_EQ(s.ai->enemyHealth, 0);
  // A flag left standing would give the next call to HealthManager a region that was not hit.
  EXPECT_FALSE(s.ai->isHeadShot || s.ai->isBodyShot || s.ai->isArmsShot || s.ai->isLegsShot) << "flags cleared";
}

// Mode 2 takes twice the hits of mode 1 on body, arms and legs, while a head hit kills at once in
// both. In mode 2 a body hit costs 10, so the tenth brings 100 to 0.
INSTANTIATE_TEST_SUITE_P(Table, HitsToKill,
                         ::testing::Values(Kill{1, Region::Body, 5}, Kill{2, Region::Body, 10},
                                           Kill{1, Region::Arms, 10}, Kill{2, Region::Arms, 20},
                                           Kill{1, Region::Legs, 10}, Kill{2, Region::Legs, 20},
                                           Kill{1, Region::Head, 1}, Kill{2, Region::Head, 1}));

TEST_F(Health, AHeadHitAfterThreeBodyHitsKillsAtOnce) {
  level(3, 2, 6);
  player({0, 0, -60});
  Soldier s = standingSoldier();
  for (int i = 0; i < 3; ++i) shoot(*s.ai, Region::Body);
  EXPECT_FLOAT_EQ(s.ai->enemyHealth, 70);
  EXPECT_EQ(s.label->text(), "70");
  // The bar shows the share of 100 hit points, so 70 left reads as 0.7.
  EXPECT_NEAR(s.bar->value, 0.7f, 1e-5f);
  shoot(*s.ai, Region::Head);
  EXPECT_TRUE(s.ai->isDead);
}

TEST_F(Health, SeventeenArmHitsLeave15AndNoNewOrdersThenThreeMoreKill) {
  level(3, 2, 6);
  player({0, 0, 10});
  Soldier s = soldier({0, 0, 0}, {.patrol = true, .canShoot = true});
  // Time for the AI to see the player and begin firing, so there is an animation and a speed to
  // keep later.
  run(0.3f);
  ASSERT_TRUE(s.playing("fire"));
  for (int i = 0; i < 17; ++i) shoot(*s.ai, Region::Arms);
  // An arm hit costs 5 in mode 2: 100 - 17 * 5 = 15. The separate totalBulletsToDie count is
  // already below zero although hit points remain, and in that state the soldier takes no new
  // orders.
  EXPECT_FLOAT_EQ(s.ai->enemyHealth, 15);
  EXPECT_LT(s.ai->totalBulletsToDie, 0);

  // Started by hand so that the AI's stopping it can be seen.
  s.flash->play();
  movePlayer({0, 0, 40});  // would be a run-in at speed 6
  run(0.3f);
  EXPECT_TRUE(s.playing("fire")) << "keeps its last animation";
  // Still the earlier speed; had the soldier reacted to the player's move it would be 6.
  EXPECT_FLOAT_EQ(s.agent->speed, 3.5f);
  EXPECT_FALSE(s.flash->isPlaying()) << "only the muzzle is stopped";
  // The remaining 15 points are three arm hits of 5.
  for (int i = 0; i < 3; ++i) shoot(*s.ai, Region::Arms);
  EXPECT_TRUE(s.ai->isDead);
}

TEST_F(Health, AHeadHitInSlowTimeKillsButBarelyMovesTheBar) {
  level(3, 1, 6);
  player({0, 0, -60});
  Soldier s = standingSoldier();
  // The bar's step is multiplied by the time scale, but the damage is not. The full drop of 1
  // shrinks to 0.008 and leaves the bar at 0.992 although the soldier has no hit points left.
  engine.setTimeScale(0.008f);
  shoot(*s.ai, Region::Head);
  EXPECT_TRUE(s.ai->isDead);
  EXPECT_NEAR(s.bar->value, 1 - 0.008f, 1e-6f);
  EXPECT_FALSE(s.bar->object().activeSelf());
  EXPECT_FALSE(s.label->object().activeSelf());
}

TEST_F(Health, DeathIsCountedOnceAndLeavesARagdollThePickupAndAThrownGun) {
  gamecontroller& c = level(3, 1, 6);
  player({0, 0, -60});
  Soldier s = standingSoldier({5, 0, 5});
  fo::ModelRenderer& model = s.object().addComponent<fo::ModelRenderer>();
  Outline& outline = s.object().addComponent<Outline>();
  ASSERT_GT(model.outlineWidth, 0) << "outlined while alive";
  // Leaves a call pending so the test can see that death cancels it.
  s.ai->schedule("InstantiateBullets", 0.5f);

  for (int i = 0; i < 5; ++i) shoot(*s.ai, Region::Body);
  EXPECT_EQ(c.killed_, 250);
  EXPECT_EQ(gamecontroller::total_, 5);
  // shoot() ignores a soldier with no hit points, so some are given back to get past that guard.
  // HealthManager itself must then refuse to count a second death.
  s.ai->enemyHealth = 10;  // a gun breaking the contract
  shoot(*s.ai, Region::Body);
  EXPECT_EQ(c.killed_, 250) << "counted once";
  EXPECT_EQ(gamecontroller::total_, 5);

  EXPECT_FALSE(s.ai->enabled());
  EXPECT_FALSE(s.agent->enabled());
  EXPECT_FALSE(s.clips->enabled());
  EXPECT_FALSE(s.bone->isKinematic);
  EXPECT_FLOAT_EQ(s.bone->mass, 10);
  // The value is about 0.99995, so a loose tolerance would not tell it from 1.
  EXPECT_NEAR(s.bone->drag, 1 - std::exp(-10.0f), 1e-6f) << "damping 10 per second, as the fraction lost per second";
  EXPECT_TRUE(s.ragdollOnly->enabled());
  // The fixture gives the gun no rigid body, so finding one shows that death added it for the
  // throw.
  EXPECT_NE(s.gun->getComponent<fo::RigidBody>(), nullptr);
  EXPECT_FALSE(outline.enabled());
  EXPECT_EQ(model.outlineWidth, 0);
  EXPECT_FALSE(s.ai->isScheduled("InstantiateBullets"));

  const char* drops[] = {"Pickup_gold", "Pickup_cash", "Pickup_gun", "Pickup_health", "Pickup_ammo"};
  // The drop is random, so the test asks the soldier which kind was drawn. The array has to keep
  // dropNumber()'s order.
  const char* mine = drops[s.ai->dropNumber()];
  ASSERT_EQ(countNamed(mine), 1u) << "one pickup, of the drawn kind";
  const fo::Vec3 dropAt = engine.findByName(mine)->transform().position();
  // The pickup lies 1 m from the body along each axis: (6, 1, 6) for this soldier at (5, 0, 5). No
  // frame has run since the kill, so neither has moved.
  EXPECT_LT(glm::distance(dropAt, s.object().transform().position() + fo::Vec3(1, 1, 1)), 0.01f);

  const fo::ObjectRef body = &s.object();
  // The two runs add up to 3.9 s and then 4.1 s, one on each side of the 4 s removal.
  run(3.9f);
  EXPECT_TRUE(body);
  run(0.2f);
  EXPECT_FALSE(body) << "removed 4 s after death";
}

TEST_F(Health, HitsShowTheirPopUpsAtTheHeadAnchor) {
  level(3, 1, 6);
  player({0, 0, -60});
  Soldier s = standingSoldier();
  fo::Object& anchor = engine.createObject("HeadShotPopup", &s.object());
  anchor.transform().setLocalPosition({0, 2, 0});
  fo::Animator& headPopup = anchor.addComponent<fo::Animator>();
  // Starts disabled because the head pop-up belongs to the soldier and is shown by enabling its
  // animator. The other two are made from templates on a hit.
  headPopup.setEnabled(false);
  s.ai->headShotObject = &headPopup;
  s.ai->bodyShotObject = findTemplate("popup_body");
  s.ai->legsShotObject = findTemplate("popup_legs");

  // An arm hit shows the body pop-up. With the anchor at (0, 2, 0) it appears at (0.5, 1, -0.3),
  // and the one for the legs lower and further back at (0.5, 0, -0.6).
  shoot(*s.ai, Region::Arms);
  shoot(*s.ai, Region::Legs);
  fo::Object* arm = engine.findByName("BodyShotPopup");
  fo::Object* leg = engine.findByName("LegsShotPopup");
  ASSERT_TRUE(arm && leg);
  const fo::Vec3 at = anchor.transform().position();
  EXPECT_LT(glm::distance(arm->transform().position(), at + fo::Vec3(0.5f, -1, -0.3f)), 1e-4f);
  EXPECT_LT(glm::distance(leg->transform().position(), at + fo::Vec3(0.5f, -2, -0.6f)), 1e-4f);
  EXPECT_FALSE(headPopup.enabled());
  shoot(*s.ai, Region::Head);
  EXPECT_TRUE(headPopup.enabled());
}

TEST_F(Health, WithoutARegionAHitOnlyRefreshesTheLabel) {
  level(3, 1, 6);
  player({0, 0, -60});
  Soldier s = standingSoldier();
  // A text the game would not write, so that the refresh shows even though the hit points stay at
  // 100.
  s.label->setText("?");
  s.ai->HealthManager();
  EXPECT_EQ(s.ai->enemyHealth, 100);
  EXPECT_EQ(s.label->text(), "100");
}

TEST_F(Health, TheLastSoldierOfLevel5WinsAndCallsNoWave) {
  gamecontroller& c = level(5, 1, 2);
  player({0, 0, -60});
  std::vector<Soldier> squad = {standingSoldier({0, 0, 0}), standingSoldier({4, 0, 0})};
  // Held so that the roster's start waits until totalEnemiesInLevel is zero. Otherwise it could
  // place opening soldiers besides the two made here.
  engine.scenes().holdCallbacks();
  EnemiesManager& roster = engine.createObject("Roster").addComponent<EnemiesManager>();
  engine.scenes().releaseCallbacks();
  engine.runCreateAndEnable(roster.object());
  MainMenuShooting::totalEnemiesInLevel = 0;  // the hand-built soldiers are the level's
  engine.frame(kFrame);
  for (Soldier& s : squad) shoot(*s.ai, Region::Head);
  EXPECT_EQ(gamecontroller::total_, 0);
  EXPECT_TRUE(c.iswin);
  // The count of waves still to call is unchanged, although the first death left one soldier,
  // which on level 8 brings a wave.
  EXPECT_EQ(roster.howManyTimesInstantiate, 2) << "no request on level 5";
}

TEST_F(Health, OnLevel8TheDeathLeavingOneCallsThreeMoreOnce) {
  level(8, 1, 3);
  player({0, 0, -60});
  std::vector<Soldier> squad;
  for (int i = 0; i < 3; ++i) squad.push_back(standingSoldier({4.0f * static_cast<float>(i), 0, 0}));
  engine.scenes().holdCallbacks();
  fo::Object& o = engine.createObject("Roster");
  EnemiesManager& roster = o.addComponent<EnemiesManager>();
  for (int i = 0; i < 3; ++i) {
    // Gold pickups take the place of enemies in the roster, so a wave can be counted by name
    // without running more soldiers.
    roster.enemies.push_back(findTemplate("drop_gold"));
    roster.instantiatePoint.push_back(&marker("Spawn", {10, 0, 10.0f * static_cast<float>(i)}));
  }
  engine.scenes().releaseCallbacks();
  engine.runCreateAndEnable(o);
  MainMenuShooting::totalEnemiesInLevel = 0;  // the opening soldiers are the hand-built ones
  engine.frame(kFrame);

  shoot(*squad[0].ai, Region::Head);
  // The dead soldier may have dropped gold himself, which carries the same name, so his own drop
  // is added to the expected number. Two soldiers remain and no wave has come.
  EXPECT_EQ(countNamed("Pickup_gold"), static_cast<size_t>(squad[0].ai->dropNumber() == 0));
  const size_t opening = countNamed("Pickup_gold");
  shoot(*squad[1].ai, Region::Head);
  // The second death leaves one and the wave adds three: 1 + 3 = 4 alive, and 3 + 3 = 6 for the
  // level.
  EXPECT_EQ(gamecontroller::total_, 4);
  EXPECT_EQ(gamecontroller::currentEnemyInLevel, 6);
  const size_t dropped = squad[1].ai->dropNumber() == 0 ? 1 : 0;
  EXPECT_EQ(countNamed("Pickup_gold"), opening + dropped + 3) << "three placed at slots 0 to 2";
  // Set back to 2 so that the next death again leaves one, the same condition that called the
  // first wave. The total then stays at 1 instead of rising to 4.
  gamecontroller::total_ = 2;
  shoot(*squad[2].ai, Region::Head);
  EXPECT_EQ(gamecontroller::total_, 1);
  EXPECT_EQ(gamecontroller::currentEnemyInLevel, 6) << "the second request is refused";
}

}  // namespace
}  // namespace game::test
