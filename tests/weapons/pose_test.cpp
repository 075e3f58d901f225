// When sprinting, crawling and climbing lower the gun, the lowering clip,
// the recovery before the first shot, and the gun's angles.
#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

using Probe = WeaponBehaviorProbe;

// The helpers write the walker's fields and leave the rest alone, so a prone or crouched flag set
// by a test stays until the test clears it. They change state only; a frame has to run before the
// gun reacts.
class Pose : public WeaponTest {
 protected:
  // The sprint clips play on the gun object itself, not on its model. The state is dereferenced
  // unchecked, so the name must be one of the two clips makeGun adds.
  fo::ClipState& sprintClip(WeaponBehavior& g, const char* name = "RifleSprinting") {
    return *g.object().getComponent<fo::ClipPlayer>()->state(name);
  }
  void sprint(float forward, float sideways = 0) {
    walker->sprintActive = walker->moving = walker->grounded = true;
    walker->inputY = forward;
    walker->inputX = sideways;
  }
  void stand() {
    walker->sprintActive = walker->moving = false;
    walker->inputX = walker->inputY = 0;
  }
};

// One row for each kind of sprint clip; the rate is positive while the gun goes down and the same
// value negated while it comes up.
struct RecoveryCase {
  bool pistol;
  float recovery;  // seconds from coming up to the first possible shot
  const char* clip;
  float rate;
};
class Recovery : public Pose, public ::testing::WithParamInterface<RecoveryCase> {};

// Times the recovery by firing. The trigger is held from the frame the gun comes up, and the loop
// ends in the frame the clip drops below its 40 rounds, so now() is then the moment of the shot.
// At 60 frames a second 0.4 s is about 24 frames and 0.2 s about 12, both well inside the 40
// frames allowed.
TEST_P(Recovery, SprintingForwardsLowersTheGunAndRaisingItTakesTheRecoveryTime) {
  const RecoveryCase& c = GetParam();
  WeaponBehavior& gun = makeGun([&](WeaponBehavior& g) { g.PistolSprintAnim = c.pistol; });
  startLevel();
  sprint(1);
  frame();
  EXPECT_FALSE(Probe::canShoot(gun));
  EXPECT_TRUE(gun.sprintAnimState);
  EXPECT_FLOAT_EQ(sprintClip(gun, c.clip).speed, c.rate);
  EXPECT_FLOAT_EQ(rack->sprintSwitchTime, now());
  run(0.5f);

  stand();
  frame();
  const float up = now();
  EXPECT_TRUE(Probe::canShoot(gun));
  EXPECT_FALSE(gun.sprintAnimState);
  EXPECT_FLOAT_EQ(sprintClip(gun, c.clip).speed, -c.rate);
  hold(true);
  int firstShotFrame = -1;
  for (int i = 0; i < 40 && firstShotFrame < 0; ++i) {
    frame();
    if (gun.bulletsLeft < 40) firstShotFrame = i;
  }
  ASSERT_GE(firstShotFrame, 0);
  // The shot can only fall on a frame boundary, so the measured time may be off by a frame and a
  // half, 0.025 s.
  EXPECT_NEAR(now() - up, c.recovery, 1.5f * kDt);
}

INSTANTIATE_TEST_SUITE_P(Guns, Recovery,
                         ::testing::Values(RecoveryCase{false, 0.4f, "RifleSprinting", 2},
                                           RecoveryCase{true, 0.2f, "PistolSprinting", 4}));

// The setters are plain function pointers, so their lambdas can't capture; what they change comes
// in through the arguments.
struct StateCase {
  const char* name;
  void (*set)(fo::Walker&, InputControl&);
  bool melee;
  bool up;
};
class GunUp : public Pose, public ::testing::WithParamInterface<StateCase> {};

TEST_P(GunUp, TheWalkersStateDecidesWhetherTheGunStaysUp) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.meleeSwingDelay = GetParam().melee ? 0.3f : 0;
    if (GetParam().melee) g.muzzleFlash = nullptr;
  });
  startLevel();
  sprint(1);
  // Applied on top of a forward sprint, so a row names only what differs. The crouched row, for
  // example, still has sprintActive set and inputY at 1.
  GetParam().set(*walker, *input);
  run(0.1f);
  EXPECT_EQ(Probe::canShoot(gun), GetParam().up) << GetParam().name;
}

// The rows pair up: strafing leaves the gun up in a sprint, yet moving sideways lowers it when
// prone, and aiming keeps a firearm up but not a melee weapon.
INSTANTIATE_TEST_SUITE_P(
    States, GunUp,
    ::testing::Values(
        StateCase{"sprint forwards", [](fo::Walker&, InputControl&) {}, false, false},
        StateCase{"sprint backwards", [](fo::Walker& w, InputControl&) { w.inputY = -1; }, false, false},
        StateCase{"sprint-strafe", [](fo::Walker& w, InputControl&) { w.inputY = 0; w.inputX = 1; }, false, true},
        StateCase{"fire held", [](fo::Walker&, InputControl& i) { i.fireHold = true; }, false, true},
        StateCase{"crouched", [](fo::Walker& w, InputControl&) { w.crouched = true; }, false, true},
        StateCase{"aiming", [](fo::Walker&, InputControl& i) { i.zoomHold = true; }, false, true},
        StateCase{"aiming a melee weapon", [](fo::Walker&, InputControl& i) { i.zoomHold = true; }, true, false},
        StateCase{"falling", [](fo::Walker& w, InputControl&) { w.fallingDistance = 0.8f; }, false, true},
        StateCase{"crawling sideways",
                  [](fo::Walker& w, InputControl&) { w.sprintActive = false; w.prone = true; w.inputY = 0; w.inputX = 1; },
                  false, false},
        StateCase{"lying still",
                  [](fo::Walker& w, InputControl&) { w.sprintActive = false; w.prone = true; w.inputY = 0; }, false,
                  true}));

// Both kinds run in one level and share the sight controller, so the first pass must bring
// climbMove back to 0 before the second starts.
TEST_F(Pose, ClimbingLowersTheGunByItsKindAndBlocksFiring) {
  for (bool melee : {false, true}) {
    SCOPED_TRACE(melee ? "melee" : "gun");
    WeaponBehavior& gun = makeGun([melee](WeaponBehavior& g) {
      g.meleeSwingDelay = melee ? 0.3f : 0;
      if (melee) g.muzzleFlash = nullptr;
    });
    // Turns on the new gun and turns off the one from the earlier pass directly, without going
    // through selectWeapon.
    for (auto& o : rack->weaponOrder) o->setActive(&*o == &gun.object());
    run(2.2f);
    walker->hideWeapon = walker->lowerGunForClimb = true;
    // With the trigger held throughout, the full clip afterwards shows that firing was blocked,
    // not merely that nobody fired.
    hold(true);
    run(0.3f);
    EXPECT_FLOAT_EQ(sight->climbMove, melee ? -1.4f : -0.4f);
    EXPECT_FALSE(Probe::canShoot(gun));
    EXPECT_EQ(gun.bulletsLeft, 40);
    walker->hideWeapon = walker->lowerGunForClimb = false;
    hold(false);
    run(0.1f);
    EXPECT_FLOAT_EQ(sight->climbMove, 0);
  }
}

TEST_F(Pose, TheGunTurnsSmoothlyToItsTargetAngles) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.gunAnglesTarget = {0, 10, 0}; });
  startLevel(0.1f);
  EXPECT_NEAR(gun.gunAngles.y, 10, 1e-4f) << "set-up snaps to the target";
  gun.gunAnglesTarget = {0, 0, 0};
  // 0.07 s is 4.2 frames, which run rounds to 4. The bounds are wide because the check is for a
  // gradual turn, not for an exact curve.
  run(0.07f);
  EXPECT_GT(gun.gunAngles.y, 1);
  EXPECT_LT(gun.gunAngles.y, 9) << "part way after half the smooth time";
  run(1);
  EXPECT_NEAR(gun.gunAngles.y, 0, 0.05f);
  // Euler angles may be read back in the range 0 to 360, so a turn of -0.01 can appear as 359.99;
  // deltaAngle compares them across the wrap.
  EXPECT_NEAR(fo::math::deltaAngle(0, gun.object().transform().localEulerAngles().y), 0, 0.05f);
}

}  // namespace
}  // namespace game::test
