// Fire modes, bursts, auto-fire, the fire-mode button, the empty click,
// the underwater refusal and the rays of one shot.
#include <vector>

#include "platform/ui/image.h"

#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

using Probe = WeaponBehaviorProbe;

class Firing : public WeaponTest {
 protected:
  // Frames (counted from 0) in which a round left the clip.
  std::vector<int> shotFrames(WeaponBehavior& gun, float seconds) {
    std::vector<int> frames;
    // The half rounds to the nearest frame; a quotient just below 33 would otherwise be cut to 32.
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
      const int before = gun.bulletsLeft;
      frame();
      // Only a drop counts, so a reload that fills the clip is no shot, and two rounds in one
      // frame would count once.
      if (gun.bulletsLeft < before) frames.push_back(i);
    }
    return frames;
  }
  int shots(WeaponBehavior& gun, float seconds) { return static_cast<int>(shotFrames(gun, seconds).size()); }
};

TEST_F(Firing, SemiAutomaticGivesOneShotPerPressEvenWhenThePressIsRefused) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.semiAuto = true;
    g.fireRate = 0.5f;
  });
  startLevel();
  hold(true);
  EXPECT_EQ(shots(gun, 1), 1) << "holding gives one shot";
  hold(false);
  // The gun has to see the trigger up for a frame, or the next hold would be the same press going
  // on.
  frame();
  hold(true);
  EXPECT_EQ(shots(gun, 0.1f), 1);
  hold(false);
  frame();
  hold(true);  // within the fire rate of the last shot: refused, and spent
  // The second runs well past the 0.5 s fire rate, so a press that was merely put off would show
  // up here as a shot.
  EXPECT_EQ(shots(gun, 1), 0);
  EXPECT_TRUE(gamecontroller::isFire) << "every call of Fire() marks the level as fired in";
}

TEST_F(Firing, AutomaticAtSixtyFramesASecondFiresEverySixthFrame) {
  WeaponBehavior& gun = makeGun();
  startLevel();
  hold(true);
  const std::vector<int> frames = shotFrames(gun, 0.55f);
  // 0.55 s is 33 frames. With the first round in one of frames 0 to 2 and six frames between
  // rounds, exactly six fit.
  ASSERT_EQ(frames.size(), 6u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 6);
  EXPECT_TRUE(gun.shooting);
  hold(false);
  run(0.25f);
  EXPECT_FALSE(gun.shooting) << "0.2 s after the last shot";
}

TEST_F(Firing, ABurstGivesItsShotsOncePerPress) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.burstFire = true; });
  startLevel();
  hold(true);
  // One second has room for far more than three rounds, so it is the burst that ends the fire and
  // not the time.
  EXPECT_EQ(shots(gun, 1), 3);
  hold(false);
  frame();
  hold(true);
  EXPECT_EQ(shots(gun, 1), 3);
}

TEST_F(Firing, SprintingBreaksABurstOff) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.burstFire = true; });
  startLevel();
  hold(true);
  // Three frames hold just the first round of the burst, which leaves two to be broken off.
  EXPECT_EQ(shots(gun, 0.05f), 1);
  // Sprinting forwards lowers the gun; fire held would keep it up, so the
  // press is let go at once after the sprint starts.
  walker->sprintActive = walker->moving = true;
  walker->inputY = 1;
  hold(false);
  EXPECT_EQ(shots(gun, 0.5f), 0);
  EXPECT_FALSE(Probe::canShoot(gun));
}

// The trigger is never held in this test: what stands in the line of fire decides about the shots,
// the fire mode, the label and the crosshair picture.
TEST_F(Firing, AutoFireShootsAtALivingEnemyAndFlipsToBurst) {
  GunsSelectionScript::isAutoFire = true;
  WeaponBehavior& gun = makeGun();
  FakeEnemy& soldier = enemy(10);
  fo::Object& label = engine.createObject("HealthLabel");
  // Hidden first, so that its showing can only come from the gun finding the enemy.
  label.setActive(false);
  soldier.healthText = &label;
  // Kept low so that the soldier outlives half a second of fire.
  soldier.bodyDamage = 1;
  fo::Object& crosshair = engine.createObject("Crosshair");
  auto& reticle = crosshair.addComponent<fo::Image>();
  player->CrosshairGuiObjInstance = &crosshair;
  startLevel();
  EXPECT_GT(shots(gun, 0.5f), 2) << "no fire input";
  EXPECT_TRUE(gun.burstFire);
  EXPECT_TRUE(label.activeSelf()) << "the enemy's health label shows";
  EXPECT_EQ(reticle.sprite(), player->enemySelectedCrossHair);

  soldier.isDead = true;
  EXPECT_EQ(shots(gun, 0.5f), 0) << "a dead enemy is not fired on";

  // With the soldier at 10 out of the way, the gun looks at the wall at 12 behind him.
  soldier.object().setActive(false);
  fo::Object& wall = box("Wall", 12);
  (void)wall;
  run(0.1f);
  EXPECT_FALSE(gun.burstFire) << "scenery flips the gun back to automatic";
  EXPECT_FALSE(label.activeSelf());
  EXPECT_EQ(reticle.sprite(), player->aimingReticle);
}

TEST_F(Firing, TheEmptyHandsNeverAutoFire) {
  GunsSelectionScript::isAutoFire = true;
  makeGun([](WeaponBehavior& g) {
    g.unarmed = true;
    g.muzzleFlash = nullptr;
  });
  FakeEnemy& soldier = enemy(10);
  startLevel();
  run(0.5f);
  // Asked of the enemy rather than of the clip, because a swing of the hands spends no round and
  // `shots` would miss it.
  EXPECT_EQ(soldier.healthCalls, 0);
}

TEST_F(Firing, TheFireModeButtonCyclesABurstRifleWithAClickEachTime) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.fireModeSelectable = true;
    g.burstAndAuto = true;
    g.semiAuto = true;
  });
  startLevel();
  struct Mode {
    bool semi, burst;
    float flashFade;
  };
  // The gun starts semi-automatic, so three presses lead through burst and automatic back to the
  // start. The flash fades at 6.5 in burst mode and at 3.5 in the other two.
  const Mode cycle[] = {{false, true, 6.5f}, {false, false, 3.5f}, {true, false, 3.5f}};
  for (const Mode& m : cycle) {
    const int sounds = otherSounds;
    input->fireModePress = true;
    frame();  // the bridge clears it again in its tick
    // Long enough for a press taken twice to show as a wrong mode or a second click.
    run(0.1f);
    EXPECT_EQ(gun.semiAuto, m.semi);
    EXPECT_EQ(gun.burstFire, m.burst);
    EXPECT_FLOAT_EQ(Probe::muzzleFlashReduction(gun), m.flashFade);
    EXPECT_EQ(otherSounds, sounds + 1) << "the click";
  }
}

TEST_F(Firing, AnEmptyGunClicksOncePerPress) {
  // No reserve is left either, so a reload cannot fill the clip and hide the click.
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.ammo = 0; });
  startLevel();
  gun.bulletsLeft = 0;
  // Set by hand, so that the check below sees the empty gun clear it.
  gun.shooting = true;
  hold(true);
  run(0.5f);
  EXPECT_EQ(otherSounds, 1);
  EXPECT_EQ(otherfx->clip.name, "empty_click");
  EXPECT_FALSE(gun.shooting);
  hold(false);
  frame();
  hold(true);
  run(0.5f);
  EXPECT_EQ(otherSounds, 2);
}

TEST_F(Firing, UnderWaterAGunThatCannotFireThereClicksAndIgnoresTheHeldTrigger) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.fireableUnderwater = false; });
  startLevel();
  walker->holdingBreath = true;
  hold(true);
  EXPECT_EQ(shots(gun, 0.5f), 0);
  EXPECT_EQ(otherSounds, 1);
  // The trigger is still held from under water, so surfacing alone must not start the fire.
  walker->holdingBreath = false;
  EXPECT_EQ(shots(gun, 0.3f), 0) << "ignored until the trigger is let go";
  hold(false);
  frame();
  hold(true);
  EXPECT_GT(shots(gun, 0.2f), 0);
}

TEST_F(Firing, AShotgunCastsEightRaysAndSpendsOneRound) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.semiAuto = true;
    g.projectileCount = 8;
    // At 8 units a spread of 0.02 strays by roughly 0.16, which keeps all eight rays on the crate.
    g.shotSpread = 0.02f;
  });
  auto& crate = soak<fo::BreakableReceiver>(box("Crate", 8), 1);
  startLevel();
  hold(true);
  run(0.2f);
  EXPECT_EQ(hitsOf(crate), 8);
  EXPECT_EQ(gun.bulletsLeft, 39);
}

TEST_F(Firing, AShotIntoWaterAlsoHitsWhatLiesBelowTheSurface) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.semiAuto = true; });
  fo::Object& water = box("Water", 5, {4, 4, 0.5f}, "Water");
  water.layer = 18;
  auto& below = soak<fo::BreakableReceiver>(box("Rock", 9), 1);
  startLevel();
  hold(true);
  run(0.1f);
  EXPECT_EQ(gun.bulletsLeft, 39);
  // The surface at 5 lies in front of the rock at 9, so this hit has gone through the water, and
  // the one round paid for both.
  EXPECT_EQ(hitsOf(below), 1);
}

TEST_F(Firing, AMeleeSwingHitsAfterItsDelayAndSpendsNothing) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.meleeSwingDelay = 0.3f;
    g.semiAuto = true;
    g.range = 2;
    g.muzzleFlash = nullptr;
  });
  auto& crate = soak<fo::BreakableReceiver>(box("Crate", 1.5f), 1);
  startLevel();
  hold(true);
  // The checks at 0.2 s and 0.4 s lie on either side of the 0.3 s delay, and the crate at 1.5 is
  // within the range of 2.
  run(0.2f);
  EXPECT_EQ(hitsOf(crate), 0) << "the blow has not landed";
  run(0.2f);
  EXPECT_EQ(hitsOf(crate), 1);
  EXPECT_EQ(gun.bulletsLeft, 40);
  EXPECT_TRUE(gun.weaponMesh->getComponent<fo::ClipPlayer>()->isPlaying("MeleeSwingLeft"));
}

}  // namespace
}  // namespace game::test
