/*
 * Checks enemy fire from both ends. Some tests create a bullet from the shipped template and
 * follow it to the player, a marker or an obstacle. The others let a soldier's AI fire by itself
 * and count the shots by the drop in its ammunition, the calls to a recording indicator and the
 * shells thrown out. Level, player and markers are set up before the first bullet, because a
 * bullet draws its target when it starts.
 */
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/bullet_forward_movement.h"
#include "game/enemies/shot_indicator.h"
#include "platform/fps/shell_ejector.h"

namespace game::test {
namespace {

// Stands in for the on-screen indicator and keeps one entry per call, so the list's size is the
// number of shots heard. The senders are plain pointers, good while the soldier lives.
class Hud : public ShotIndicator {
 public:
  static void describe(fo::TypeBuilder<Hud>& t) { t.name("TestHud"); }
  void showIndicator(fo::Object& sender) override { senders.push_back(&sender); }
  std::vector<fo::Object*> senders;
};

class Fire : public EnemiesTest {
 protected:
  // The returned bullet has already had one frame and chosen its target, so target() can be read
  // at once. Player and markers must be placed before this call.
  bulletForwardMovement& bullet(fo::Vec3 at) {
    fo::Object* o = engine.instantiate(findTemplate("enemy_bullet"), at, fo::math::identity());
    engine.frame(kFrame);  // its start draws the target
    return *o->getComponent<bulletForwardMovement>();
  }
  // The two markers carry different tags and are the targets a bullet may draw instead of the
  // player, who is target 0.
  void markers(fo::Vec3 first, fo::Vec3 second) {
    marker("Marker1", first, "bulletPosition");
    marker("Marker2", second, "bulletPosition2");
  }
};

class BulletDamage : public Fire, public ::testing::WithParamInterface<std::pair<int, float>> {};

// The draw is random, so both markers are put inside the player's capsule and the bullet hits him
// whichever it picks. In mode 2 he ends with 100 - 3.6 = 96.4 hit points.
TEST_P(BulletDamage, TouchingThePlayerHurtsByTheModesDamageAndEndsTheBullet) {
  const auto [mode, damage] = GetParam();
  level(3, mode, 1);
  fo::PlayerController& p = player({0, 0, 0});
  markers({0, 1, 0}, {0, 1, 0});  // every target is on the player
  const fo::ObjectRef b = &bullet({0, 1, 8}).object();
  run(0.6f);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(p.hitPoints, 100 - damage);
}

// Modes 1 and 3 share the same damage; mode 2 is the harder one.
INSTANTIATE_TEST_SUITE_P(Modes, BulletDamage,
                         ::testing::Values(std::pair{1, 2.1f}, std::pair{2, 3.6f}, std::pair{3, 2.1f}));

TEST_F(Fire, AMarkerBulletVanishesAQuarterSecondAfterArrivingAndHurtsNobody) {
  level(3, 1, 1);
  fo::PlayerController& p = player({0, 0, -30});
  markers({20, 1, 0}, {20, 1, 0});
  bulletForwardMovement* b = nullptr;
  // Draws again until the target is not the player. Rejected bullets are destroyed so that none
  // flies on and hurts him, which would spoil the hit point check.
  while (!b) {  // a bullet that drew a marker
    bulletForwardMovement& candidate = bullet({0, 1, 0});
    if (candidate.target() != 0) b = &candidate;
    else engine.destroy(&candidate.object());
  }
  const fo::ObjectRef ref = &b->object();
  float arrived = -1;
  // At most 120 frames, or 2 s, so a bullet that never goes ends in a failed check rather than an
  // endless loop.
  for (int i = 0; i < 120 && ref; ++i) {
    engine.frame(kFrame);
    // The reference is tested again because the frame just run may have removed the bullet.
    // Arrival means within 1 m of the marker.
    if (arrived < 0 && ref && glm::distance(ref->transform().position(), fo::Vec3(20, 1, 0)) <= 1)
      arrived = static_cast<float>(engine.time().gameTime);
  }
  ASSERT_GE(arrived, 0);
  EXPECT_FALSE(ref);
  // Both moments are known just to the frame, hence the allowance of two frames.
  EXPECT_NEAR(static_cast<float>(engine.time().gameTime) - arrived, 0.25f, 2 * kFrame);
  EXPECT_EQ(p.hitPoints, 100);
}

TEST_F(Fire, BulletsPassUntaggedObjectsAndStopAtEnvironment) {
  level(3, 1, 1);
  player({0, 0, -50});
  markers({0, 1, 20}, {0, 1, 20});
  // The crate keeps marker()'s default "Untagged" tag. Crate and rock both stand on the straight
  // line from the bullet's start to the markers 20 m out.
  marker("Crate", {0, 1, 5}).addComponent<fo::BoxCollider>().size = {3, 3, 1};
  fo::Object& rock = marker("Rock", {0, 1, 12}, "Environment");
  rock.addComponent<fo::BoxCollider>().size = {3, 3, 1};
  bulletForwardMovement* b = nullptr;
  while (!b) {
    bulletForwardMovement& candidate = bullet({0, 1, 0});
    if (candidate.target() != 0) b = &candidate;
    else engine.destroy(&candidate.object());
  }
  const fo::ObjectRef ref = &b->object();
  float furthest = 0;
  for (int i = 0; i < 60 && ref; ++i) {
    // Read before the frame, since the position is gone once the bullet is. It ends as the last
    // place seen before removal.
    furthest = ref->transform().position().z;
    engine.frame(kFrame);
  }
  EXPECT_FALSE(ref);
  EXPECT_GT(furthest, 6.0f) << "went through the crate";
  EXPECT_LT(furthest, 13.0f) << "stopped at the rock";
}

TEST_F(Fire, AFiringSpellShootsAboutFiveTimesASecondAndNeverRunsDry) {
  level(3, 1, 1);
  player({0, 0, 10});
  markers({30, 1, 0}, {30, 1, 0});
  Hud& hud = engine.createObject("Hud").addComponent<Hud>();
  Soldier s = soldier({0, 0, 0}, {.patrol = true, .canShoot = true});
  s.ai->bulletShell = findTemplate("enemy_shell");
  run(10);
  // The difference still counts shots after currentBullets drops below zero. Ten seconds at about
  // five a second should give near 50.
  const int shots = s.ai->totalBullet - s.ai->currentBullets;
  EXPECT_GT(shots, 40);
  EXPECT_LT(shots, 60);
  EXPECT_LT(s.ai->currentBullets, 0) << "no reload, no stop";
  EXPECT_EQ(hud.senders.size(), static_cast<size_t>(shots));
  EXPECT_EQ(hud.senders.front(), &s.object());
  EXPECT_TRUE(s.playing("fire"));
}

// A shot goes to the indicator enabled when it leaves, whenever the HUD
// came: one made after the soldier hears it, a switched-off one does not.
TEST_F(Fire, ShotsReachTheHudEnabledWhenTheyLeave) {
  level(3, 1, 1);
  player({0, 0, 10});
  markers({30, 1, 0}, {30, 1, 0});
  Soldier s = soldier({0, 0, 0}, {.patrol = true, .canShoot = true});
  Hud& off = engine.createObject("OffHud").addComponent<Hud>();
  off.setEnabled(false);
  Hud& late = engine.createObject("LateHud").addComponent<Hud>();
  run(2);
  // Taken before the indicator is switched off, so a shot heard during the next second would make
  // the list longer than this.
  const int shotsWhileOn = s.ai->totalBullet - s.ai->currentBullets;
  ASSERT_GT(shotsWhileOn, 0);
  EXPECT_EQ(late.senders.size(), static_cast<size_t>(shotsWhileOn));
  EXPECT_TRUE(off.senders.empty());
  late.setEnabled(false);
  run(1);
  EXPECT_EQ(late.senders.size(), static_cast<size_t>(shotsWhileOn)) << "switched off, it hears no more";
  EXPECT_TRUE(off.senders.empty());
}

// Spent shells leave the gun out to the soldier's right, whichever way he
// faces, as light objects with no rigid body, and are gone within a second.
TEST_F(Fire, ShellsFlyFromTheGunToTheSoldiersRightWithoutABodyAndSoonGo) {
  level(3, 1, 1);
  player({10, 0, 0});
  markers({30, 1, 0}, {30, 1, 0});
  Soldier s = soldier({0, 0, 0}, {.patrol = true, .canShoot = true});
  // A quarter turn about y takes forward from +z to +x, towards the player, and the soldier's
  // right from +x to -z. This is why the check below looks at the z part of `right`.
  s.object().transform().setRotation(fo::math::angleAxis(90, {0, 1, 0}));  // facing +x
  s.gun->transform().setLocalPosition({0.5f, 1, 0.35f});
  s.ai->bulletShell = findTemplate("enemy_shell");
  s.ai->shellPoint = s.gun;
  run(1);
  const auto shells = engine.findComponents<fo::ShellEjector>();
  ASSERT_FALSE(shells.empty());
  const fo::Vec3 gun = s.gun->transform().position();
  const fo::Vec3 right = s.object().transform().transformDirection({1, 0, 0});
  ASSERT_GT(std::abs(right.z), 0.9f) << "the soldier faces the player";
  // The shells differ in age at this moment. The height check leaves 0.3 m for a small hop above
  // the gun before they fall.
  for (fo::ShellEjector* shell : shells) {
    EXPECT_EQ(shell->object().getComponent<fo::RigidBody>(), nullptr);
    EXPECT_GT(glm::dot(shell->transform().position() - gun, right), 0) << "thrown to his right";
    EXPECT_LT(shell->transform().position().y, gun.y + 0.3f) << "and falls";
  }
  // With the soldier gone no new shells appear, so an empty list one second later shows that the
  // last ones expired.
  engine.destroy(&s.object());
  run(1);
  EXPECT_TRUE(engine.findComponents<fo::ShellEjector>().empty());
}

}  // namespace
}  // namespace game::test
