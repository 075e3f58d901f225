// Set-up from the loadout, the draw, the clip counter and the pickup path.
#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

using Probe = WeaponBehaviorProbe;

struct MagazineCase {
  int level;
  int clip;  // clip size after set-up
};
class MagazineSize : public WeaponTest, public ::testing::WithParamInterface<MagazineCase> {};

// The gun's own data are a size of 30, which no table row gives, and 3 rounds in the clip. A full
// clip can therefore only come from the set-up, and a level that wasn't applied shows up as 30.
TEST_P(MagazineSize, EveryGunStartsWithAFullClipOfTheBoughtSize) {
  // Set before the level starts, because the size is read when the gun sets itself up.
  MagzineSelectionScript::howManyTimesUpgraded = GetParam().level;
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    g.bulletsPerClip = 30;
    g.bulletsToReload = 30;
    g.bulletsLeft = 3;
  });
  startLevel(0.1f);
  const int clip = GetParam().clip;
  EXPECT_EQ(gun.bulletsLeft, clip);
  EXPECT_EQ(gun.bulletsPerClip, clip);
  EXPECT_EQ(gun.bulletsToReload, clip) << "reloads whole magazines";
  EXPECT_EQ(counter->text(), std::to_string(clip) + "/" + std::to_string(clip));
  EXPECT_EQ(counter1->text(), counter->text());
}

INSTANTIATE_TEST_SUITE_P(Levels, MagazineSize,
                         ::testing::Values(MagazineCase{0, 40}, MagazineCase{1, 50}, MagazineCase{2, 55},
                                           MagazineCase{3, 60}, MagazineCase{4, 70},
                                           MagazineCase{5, 30} /* outside the table: the gun's own */));

struct SilencerCase {
  int silencer;
  bool thirdSoundMissing;
  const char* clip;
};
class ShotSound : public WeaponTest, public ::testing::WithParamInterface<SilencerCase> {};

// Reads the clip that set-up left on the shot source, so no shot is needed.
TEST_P(ShotSound, TheSilencerPicksTheShotClip) {
  SilencerSelectionScript::silencerNumber = GetParam().silencer;
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) {
    // Keeps the first two silenced sounds, so silencer 3 has no entry of its own.
    if (GetParam().thirdSoundMissing) g.silencerSounds.resize(2);
  });
  startLevel(0.1f);
  EXPECT_EQ(Probe::shotClip(gun).name, GetParam().clip);
}

// Silencer n takes the nth silenced sound. When the third is missing the first stands in for it,
// and a number outside the range, such as 7, gives the plain shot.
INSTANTIATE_TEST_SUITE_P(Silencers, ShotSound,
                         ::testing::Values(SilencerCase{0, false, "gunshot_rifle"},
                                           SilencerCase{1, false, "gunshot_silenced_1"},
                                           SilencerCase{2, false, "gunshot_silenced_2"},
                                           SilencerCase{3, false, "gunshot_silenced_3"},
                                           SilencerCase{3, true, "gunshot_silenced_1"},
                                           SilencerCase{7, false, "gunshot_rifle"}));

// The rifle is made first and so takes slot 0, the one the level starts with; the pistol in slot 1
// stays inactive, and not set up, until it is selected.
class Drawing : public WeaponTest {
 protected:
  WeaponBehavior* rifle = nullptr;
  WeaponBehavior* pistol = nullptr;
  void SetUp() override {
    WeaponTest::SetUp();
    rifle = &makeGun({}, "Rifle");
    pistol = &makeGun([](WeaponBehavior& g) { g.PistolSprintAnim = true; }, "Pistol");
  }
  fo::ClipPlayer& modelClips(WeaponBehavior& g) { return *g.weaponMesh->getComponent<fo::ClipPlayer>(); }
  // Half a second is allowed for the change, so the new gun is in hand when the checks run.
  void switchTo(int slot) {
    rack->selectWeapon(*rack, slot);
    run(0.5f);
  }
};

// One frame replaces startLevel, which would run past the two seconds. The switch begins in the
// second frame and is checked about half a second later, still inside the silent period.
TEST_F(Drawing, AGunPutUpInTheFirstTwoSecondsDrawsSilently) {
  engine.frame(kDt);
  rack->selectWeapon(*rack, 1);
  run(0.5f);
  ASSERT_TRUE(pistol->object().activeSelf());
  EXPECT_EQ(Probe::startTime(*pistol), 0) << "startTime stays as it was";
  EXPECT_FALSE(modelClips(*pistol).isPlaying("Ready"));
  EXPECT_EQ(otherSounds, 0);
}

TEST_F(Drawing, AGunDrawnLaterPlaysTheReadyClipAndWaitsItsReadyTime) {
  startLevel();
  switchTo(1);
  // A start time above 2 shows that it was stamped by this draw and not left at 0.
  EXPECT_GT(Probe::startTime(*pistol), 2.0f);
  EXPECT_TRUE(modelClips(*pistol).isPlaying("Ready"));
  EXPECT_EQ(otherSounds, 1) << "the draw sound";
  EXPECT_EQ(otherfx->clip.name, "draw_weapon");
}

// Set-up happens once per gun, on its first activation, and that is what clears the count. The
// pistol's first draw turns 5 into 0; going back to the rifle leaves 3 alone.
TEST_F(Drawing, TheFirstDrawOfAGunMidLevelResetsTheKillCount) {
  startLevel();
  EXPECT_EQ(WeaponBehavior::instance.get(), rifle);
  WeaponBehavior::DieCount = 5;
  switchTo(1);
  EXPECT_EQ(WeaponBehavior::DieCount, 0) << "the pistol set itself up";
  EXPECT_EQ(WeaponBehavior::instance.get(), pistol);
  WeaponBehavior::DieCount = 3;
  switchTo(0);
  EXPECT_EQ(WeaponBehavior::DieCount, 3) << "the rifle was set up before";
  EXPECT_EQ(WeaponBehavior::instance.get(), pistol) << "instance is the last set up, not the one in hand";
}

// Clearing the flash and light pointers would stop a set-up that relied on them. The counter text
// is checked last, as a sign that the whole set-up was reached.
TEST_F(WeaponTest, MeleeWeaponsAndEmptyHandsSetUpWithoutAFlash) {
  for (bool melee : {true, false}) {
    SCOPED_TRACE(melee ? "melee" : "empty hands");
    WeaponBehavior& gun = makeGun([melee](WeaponBehavior& g) {
      g.meleeSwingDelay = melee ? 0.3f : 0;
      g.unarmed = !melee;
      g.bulletsLeft = 0;
      g.muzzleFlash = nullptr;
      g.muzzleLightObj = nullptr;
    });
    // Cleared because both passes expect the same text, and the first one's would otherwise
    // satisfy the second.
    counter->setText("");
    // Points the rack at the gun just added, since this test activates it by hand instead of
    // selecting it.
    rack->currentWeapon = static_cast<int>(rack->weaponOrder.size()) - 1;
    gun.object().setActive(true);
    engine.frame(kDt);
    EXPECT_EQ(gun.bulletsLeft, 40);
    EXPECT_EQ(counter->text(), "40/40") << "the set-up ran to its end";
  }
}

// Looks at the enabled flags of the two components, not at whether their objects are active.
TEST_F(WeaponTest, AFirearmStartsWithItsFlashAndLightOff) {
  WeaponBehavior& gun = makeGun();
  startLevel(0.1f);
  EXPECT_FALSE(gun.muzzleFlash->getComponent<fo::MeshRenderer>()->enabled());
  EXPECT_FALSE(gun.muzzleLightObj->getComponent<fo::Light>()->enabled());
}

// A pickup has no gun of its own to refer to and goes through the static instance. Raising the
// size leaves the 40 rounds as they are, and the text changes only when SetBulletsNumber is
// called.
TEST_F(WeaponTest, ABulletsPickupRaisesTheClipSizeThroughTheLastGunSetUp) {
  makeGun();
  startLevel(0.1f);
  WeaponBehavior::instance->bulletsPerClip += 10;
  WeaponBehavior::instance->SetBulletsNumber();
  EXPECT_EQ(counter->text(), "40/50");
}

// The first counter decides for both: with it missing, the second is left untouched even though it
// is wired. Six frames with the trigger held give one shot, 40 to 39.
TEST_F(WeaponTest, WithoutACounterNothingIsWrittenAndTheGunStillWorks) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.leftBulletText = nullptr; });
  counter1->setText("untouched");
  startLevel();
  hold(true);
  run(0.1f);
  EXPECT_EQ(gun.bulletsLeft, 39);
  EXPECT_EQ(counter1->text(), "untouched");
}

// The same gun and level are asked twice and only the enemy total changes between the calls, so
// the total alone decides the win.
TEST_F(WeaponTest, CompleteWinsOnlyWithNoEnemyLeft) {
  WeaponBehavior& gun = makeGun();
  auto& level = engine.createObject("Level").addComponent<gamecontroller>();
  startLevel(0.1f);
  gamecontroller::instance = &level;
  gamecontroller::total_ = 1;
  gun.complete();
  EXPECT_FALSE(level.iswin);
  gamecontroller::total_ = 0;
  gun.complete();
  EXPECT_TRUE(level.iswin);
}

}  // namespace
}  // namespace game::test
