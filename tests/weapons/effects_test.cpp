// Spread and its growth, the view kick, the muzzle flash and light with
// their fade, and the spent shells.
#include <cmath>

#include "platform/engine/object.h"
#include "platform/fps/shell_ejector.h"
#include "platform/physics/rigid_body.h"
#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

using Probe = WeaponBehaviorProbe;

// Aiming with a semi-automatic gun has a factor of its own: 0.2, not the product of 0.5 and 1/3.
// Crouching multiplies on top, so all three together give 0.2 * 0.75 = 0.15.
struct SpreadCase {
  bool aiming, selectableSemi, crouched;
  float spread;  // the shot's spread for a base spread of 1
};
class Spread : public WeaponTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(Spread, AimingTheModeAndCrouchingScaleTheSpread) {
  const SpreadCase& c = GetParam();
  WeaponBehavior& gun = makeGun([&](WeaponBehavior& g) {
    g.shotSpread = 1;
    // Both flags follow the one case field, so a semi-automatic gun without a selectable mode is
    // not covered here.
    g.fireModeSelectable = c.selectableSemi;
    g.semiAuto = c.selectableSemi;
  });
  startLevel(0.1f);
  input->zoomHold = c.aiming;
  walker->crouched = c.crouched;
  frame();
  // The returned direction is dropped. The call is made for the spread amount it leaves in the
  // gun, which the next line reads.
  Probe::spray(gun);
  EXPECT_FLOAT_EQ(Probe::shotSpreadAmt(gun), c.spread);
}

INSTANTIATE_TEST_SUITE_P(Cases, Spread,
                         ::testing::Values(SpreadCase{true, true, false, 0.2f}, SpreadCase{true, false, false, 1 / 3.0f},
                                           SpreadCase{false, true, false, 0.5f}, SpreadCase{false, false, false, 1},
                                           SpreadCase{false, false, true, 0.75f}, SpreadCase{true, true, true, 0.15f}));

// The widest of many directions shows the factor the spread was grown by.
float widest(WeaponBehavior& gun) {
  float most = 0;
  // One direction lies anywhere within the spread, so only the largest of 800 components comes
  // close enough to the limit to be compared with it.
  for (int i = 0; i < 400; ++i) {
    const fo::Vec3 d = Probe::spray(gun);
    most = std::max(most, std::max(std::abs(d.x), std::abs(d.y)));
  }
  return most;
}

TEST_F(WeaponTest, LongStringsGrowTheSpreadAfterTheirFirstShots) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.shotSpread = 0.01f;
    g.useRecoilIncrease = true;
  });
  startLevel(0.1f);
  // Shots 1 and 5 are the two ends of the stretch that shares the factor 1.2; the growth by a
  // power starts with the shot after it.
  for (int fired : {0, 4}) {
    Probe::setBulletsJustFired(gun, fired);
    EXPECT_NEAR(widest(gun), 0.012f, 0.0006f) << "shot " << fired + 1 << ": factor 1.2";
  }
  Probe::setBulletsJustFired(gun, 5);
  // 2 to the power 0.6 is about 1.516, so the limit is about 0.0152. The tolerance keeps it well
  // clear of the 0.012 of the earlier shots.
  EXPECT_NEAR(widest(gun), 0.01f * std::pow(2.0f, 0.6f), 0.0008f) << "shot 6: 2 to the power 0.6";
}

TEST_F(WeaponTest, APauseEndsTheString) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.shotSpread = 0.01f;
    g.useRecoilIncrease = true;
  });
  startLevel();
  hold(true);
  // At a round every sixth frame 0.7 s is about seven rounds, past the five with the flat factor.
  // A string that outlived the pause would therefore spread wider than 0.012.
  run(0.7f);
  hold(false);
  run(0.4f);
  EXPECT_NEAR(widest(gun), 0.012f, 0.0006f);
}

struct KickCase {
  bool prone, crouchWalking;
  float scale;  // of kickUp and kickSide
};
class Kick : public WeaponTest, public ::testing::WithParamInterface<KickCase> {};

// Up is a negative pitch. Standing, the scale 1.75 makes `up` 12.25 and `side` 3.5, so the pitch
// must lie between -24.5 and -18.375 degrees and the yaw within 7 degrees either way.
TEST_P(Kick, TheKickTargetLiesAboveTheViewByThePosture) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.kickUp = 7;
    g.kickSide = 2;
  });
  startLevel(0.1f);
  walker->prone = GetParam().prone;
  walker->crouched = GetParam().crouchWalking;
  walker->inputY = GetParam().crouchWalking ? 1 : 0;
  frame();
  const float up = 7 * GetParam().scale, side = 2 * GetParam().scale;
  // The kick varies from call to call, so the limits are tried on fifty of them.
  for (int i = 0; i < 50; ++i) {
    // Each kick moves the camera. Without this reset the moves would add up, and neither the
    // target nor the tenth could be measured from the identity.
    camObj->transform().setLocalRotation(fo::math::identity());
    Probe::kick(gun);
    const fo::Vec3 e = fo::math::toEuler(gun.kickRotation);
    // The signed difference from 0 is taken, so an angle given as 340 counts as -20.
    const float pitch = fo::math::deltaAngle(0, e.x), yaw = fo::math::deltaAngle(0, e.y);
    ASSERT_LE(pitch, -1.5f * up + 0.01f);
    ASSERT_GE(pitch, -2 * up - 0.01f);
    ASSERT_LE(std::abs(yaw), 2 * side + 0.01f);
    EXPECT_NEAR(fo::math::angleBetween(camObj->transform().localRotation(), fo::math::identity()),
                0.1f * fo::math::angleBetween(gun.kickRotation, fo::math::identity()), 0.05f)
        << "the camera moves a tenth of the way at once";
  }
}

INSTANTIATE_TEST_SUITE_P(Postures, Kick,
                         ::testing::Values(KickCase{false, false, 1.75f}, KickCase{true, false, 1},
                                           KickCase{false, true, 2.75f}));

class Flash : public WeaponTest {
 protected:
  fo::MeshRenderer* flash(WeaponBehavior& g) { return g.muzzleFlash->getComponent<fo::MeshRenderer>(); }
  fo::Light* light(WeaponBehavior& g) { return g.muzzleLightObj->getComponent<fo::Light>(); }
  // The trigger is down for one frame, so an automatic gun also fires a single round. The release
  // is seen by the frames the caller runs next.
  void shootOnce() {
    hold(true);
    frame();
    hold(false);
  }
};

TEST_F(Flash, AShotgunFlashFadesAtTwoASecond) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.projectileCount = 8;
    g.semiAuto = true;
  });
  startLevel();
  shootOnce();
  EXPECT_TRUE(flash(gun)->enabled());
  const float alpha = gun.muzzleFlashColor.a;
  // The shot's own frame may already have taken a step or two off the alpha, each 2 * kDt, hence
  // the lower floor.
  EXPECT_GE(alpha, 0.4f - 2 * kDt);
  EXPECT_FLOAT_EQ(flash(gun)->getColor("_TintColor").a, alpha);
  run(0.18f);
  EXPECT_TRUE(flash(gun)->enabled()) << "an alpha of 0.4 or more lasts 0.2 s or more";
  // This makes 0.28 s since the shot, longer than the 0.25 s the strongest flash lasts.
  run(0.1f);
  EXPECT_FALSE(flash(gun)->enabled()) << "and 0.5 lasts 0.25 s";
}

TEST_F(Flash, ARifleFlashIsGoneInAboutAFifteenthOfASecond) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.semiAuto = false; });
  startLevel();
  shootOnce();
  EXPECT_TRUE(flash(gun)->enabled());
  // At the shotgun's rate of 2 a second an alpha of 0.4 would still be near 0.2 by now, so this
  // passes only with a faster fade.
  run(0.1f);
  EXPECT_FALSE(flash(gun)->enabled());
}

TEST_F(Flash, TheLightHoldsForItsDelayThenFades) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.semiAuto = true; });
  startLevel();
  shootOnce();
  EXPECT_TRUE(light(gun)->enabled());
  // Still inside the 0.1 s delay, so the full intensity must be left. The fade from 8 then takes
  // 0.08 s, which puts the end near 0.18 s, before the check at 0.25 s.
  run(0.05f);
  EXPECT_FLOAT_EQ(light(gun)->intensity, 8);
  run(0.2f);
  EXPECT_FALSE(light(gun)->enabled()) << "8 at 100 a second after 0.1 s";
}

TEST_F(Flash, UnderWaterTheFlashTakesTheWaterColourAndNoLight) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.semiAuto = true; });
  startLevel();
  // Set before the shot, since the flash colour and the missing light are checked for a round
  // fired under water.
  walker->holdingBreath = true;
  shootOnce();
  EXPECT_FALSE(light(gun)->enabled());
  const fo::Color c = flash(gun)->getColor("_TintColor");
  EXPECT_FLOAT_EQ(c.r, rack->waterMuzzleFlashColor.r);
  EXPECT_FLOAT_EQ(c.b, rack->waterMuzzleFlashColor.b);
}

TEST_F(WeaponTest, AShellLeavesAfterItsDelayAndIsHandedToItsEjector) {
  WeaponBehavior& gun = makeGun([this](WeaponBehavior& g) {
    g.semiAuto = true;
    g.shellEjectDelay = 0.1f;
    g.shellPrefabRB.ptr = engine.scenes().findTemplate("gun_shell", nullptr);
    g.shellPrefabMesh.ptr = engine.scenes().findTemplate("gun_shell_mesh", nullptr);
  });
  // If a template were not found no shell could appear, and the "not yet" check below would pass
  // for the wrong reason.
  ASSERT_TRUE(gun.shellPrefabRB && gun.shellPrefabMesh);
  startLevel();
  // Only top-level objects are searched, so a shell still hanging under the gun would not be
  // found.
  auto find = [this](const char* name) -> fo::Object* {
    for (fo::Object* o : engine.roots())
      if (o->name() == name) return o;
    return nullptr;
  };
  hold(true);
  // The two waits lie on either side of the 0.1 s delay, at 0.07 s and 0.14 s. The trigger stays
  // held, but a semi-automatic gun gives one round and so one shell.
  run(0.07f);
  EXPECT_EQ(find("GunShell"), nullptr) << "not yet";
  run(0.07f);
  // The ejector takes the shell out of the gun into the world at its start.
  fo::Object* shell = find("GunShell");
  ASSERT_NE(shell, nullptr);
  auto* ejector = shell->getComponent<fo::ShellEjector>();
  ASSERT_NE(ejector, nullptr);
  EXPECT_EQ(ejector->gunObj.get(), &gun.object());
  EXPECT_EQ(ejector->playerObj.get(), playerObj);
  EXPECT_EQ(ejector->shellMesh.get(), find("GunShellMesh"));
  EXPECT_NE(ejector->shellRigidbody.get(), nullptr);
  EXPECT_FLOAT_EQ(ejector->shellDuration, 5);
}

}  // namespace
}  // namespace game::test
