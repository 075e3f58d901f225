// Reload: requests, the automatic reload, interruption by sprint and by a
// draw, the camera clip by gun, and the shell-by-shell chain.
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

class Reloading : public WeaponTest {
 protected:
  // The reserve is set before the gun's set-up and tune may still override it. The clip count is
  // written after startLevel, because the set-up fills the clip and would overwrite it.
  WeaponBehavior& magazineGun(int inClip, int reserve, const std::function<void(WeaponBehavior&)>& tune = {}) {
    WeaponBehavior& gun = makeGun([&](WeaponBehavior& g) {
      g.ammo = reserve;
      if (tune) tune(g);
    });
    startLevel();
    // A direct write doesn't refresh the counter text, which keeps showing the full clip until the
    // gun next updates it.
    gun.bulletsLeft = inClip;
    return gun;
  }
  // The press lasts exactly one frame, like a key going down; left set, it would ask again on
  // later frames.
  void request() {
    input->reloadPress = true;
    frame();
    input->reloadPress = false;
  }
  void sprintForward() {
    walker->sprintActive = walker->moving = true;
    walker->inputY = 1;
  }
  // Reload clips play on the model's clip player, which is separate from the one on the gun object
  // that holds the sprint clips.
  fo::ClipState& modelClip(WeaponBehavior& g, const char* name) {
    return *g.weaponMesh->getComponent<fo::ClipPlayer>()->state(name);
  }
};

// The clip takes only what it lacks: 40 - 10 = 30 rounds, leaving 150 - 30 = 120. The two runs
// come to 1.7 and 1.8 s, one on each side of the 1.75 s reload.
TEST_F(Reloading, AMagazineGoesInAfterTheReloadTime) {
  WeaponBehavior& gun = magazineGun(10, 150);
  request();
  EXPECT_TRUE(sight->reloading);
  EXPECT_TRUE(cameraClips->isPlaying("CameraReloadMP5"));
  run(1.7f);
  EXPECT_EQ(gun.bulletsLeft, 10) << "not before 1.75 s";
  EXPECT_EQ(counter->text(), "40/40") << "the set-up's text until then";
  run(0.1f);
  EXPECT_EQ(gun.bulletsLeft, 40);
  EXPECT_EQ(gun.ammo, 120);
  EXPECT_EQ(counter->text(), "40/40");
  EXPECT_FALSE(sight->reloading);
}

// The clip lacks 30 rounds but the reserve has 5, so all 5 go in. The counter's second number is
// the clip size, not the reserve.
TEST_F(Reloading, ASmallReserveGoesWholeIntoTheClip) {
  WeaponBehavior& gun = magazineGun(10, 5);
  request();
  run(2);
  EXPECT_EQ(gun.bulletsLeft, 15);
  EXPECT_EQ(gun.ammo, 0);
  EXPECT_EQ(counter->text(), "15/40");
}

struct CameraClipCase {
  bool pistol;
  int weaponNumber;
  const char* clip;
};
class CameraClip : public Reloading, public ::testing::WithParamInterface<CameraClipCase> {};

TEST_P(CameraClip, TheMagazineReloadsCameraClipFollowsTheGun) {
  magazineGun(3, 100, [](WeaponBehavior& g) {
    g.PistolSprintAnim = GetParam().pistol;
    g.weaponNumber = GetParam().weaponNumber;
  });
  request();
  EXPECT_TRUE(cameraClips->isPlaying(GetParam().clip));
}

// The last three rows differ in weaponNumber alone: 5 and 7 share a clip, while 8 gets another.
INSTANTIATE_TEST_SUITE_P(Guns, CameraClip,
                         ::testing::Values(CameraClipCase{true, 6, "CameraReloadPistol"},
                                           CameraClipCase{false, 5, "CameraReloadAK47"},
                                           CameraClipCase{false, 7, "CameraReloadAK47"},
                                           CameraClipCase{false, 8, "CameraReloadMP5"}));

// One round is fired by a hold of three frames and no reload is requested. The reload then has to
// start within the next 0.1 s, so 1.8 s more is enough to finish it: 40 rounds come out of 100.
TEST_F(Reloading, AnEmptyClipReloadsByItselfOnceTheFireRateHasPassed) {
  WeaponBehavior& gun = magazineGun(1, 100);
  hold(true);
  run(0.05f);
  hold(false);
  EXPECT_EQ(gun.bulletsLeft, 0);
  EXPECT_FALSE(sight->reloading) << "not within the fire rate of the last shot";
  run(0.1f);
  EXPECT_TRUE(sight->reloading);
  run(1.8f);
  EXPECT_EQ(gun.bulletsLeft, 40);
  EXPECT_EQ(gun.ammo, 60);
}

TEST_F(Reloading, RunningOffPlaysTheStartOfTheSoundAndReloadsNothing) {
  WeaponBehavior& gun = magazineGun(10, 150);
  sprintForward();
  // A forward input a little under the full 1 is still enough to refuse the reload.
  walker->inputY = 0.9f;
  request();
  EXPECT_EQ(otherfx->clip.name, "reload_mag");
  EXPECT_EQ(otherSounds, 1);
  EXPECT_FALSE(sight->reloading);
  run(2);
  EXPECT_EQ(gun.bulletsLeft, 10);
}

// Half of 1.75 s is 0.875 s, so 1.0 s falls after the half-way point and 0.5 s before it.
struct SprintCase {
  float sprintAt;  // seconds into a 1.75 s reload
  int clipAfter;
};
class SprintDuringReload : public Reloading, public ::testing::WithParamInterface<SprintCase> {};

TEST_P(SprintDuringReload, PastHalfWayTheMagazineIsInEarlierTheReloadIsCancelled) {
  WeaponBehavior& gun = magazineGun(10, 150);
  request();
  run(GetParam().sprintAt);
  sprintForward();
  frame();
  EXPECT_FALSE(sight->reloading);
  EXPECT_EQ(gun.bulletsLeft, GetParam().clipAfter);
  EXPECT_GE(cameraClips->state("CameraReloadMP5")->normalizedTime(), 1) << "the camera clip jumps to its end";
  // Only a cancelled reload is undone: its clip is run back and its sound is taken off the source.
  // Past half way the rounds are already counted in.
  if (GetParam().clipAfter == 10) {
    EXPECT_LT(modelClip(gun, "Reload").speed, 0) << "the reload clip runs backwards";
    EXPECT_TRUE(otherfx->clip.name.empty());
  }
  // Two seconds is longer than a whole reload, so one that had carried on unseen would have filled
  // the clip by now.
  run(2);
  EXPECT_EQ(gun.bulletsLeft, GetParam().clipAfter) << "never resumed";
}

INSTANTIATE_TEST_SUITE_P(Moments, SprintDuringReload, ::testing::Values(SprintCase{1.0f, 40}, SprintCase{0.5f, 10}));

// The overlay is built and isSniper set before the level starts. The slider sits on its own
// object, so its active flag shows whether the overlay is open.
TEST_F(Reloading, AReloadEndsAimingAndClosesTheZoomOverlay) {
  fo::Object& scopeCam = engine.createObject("ScopeCamera");
  scopeCam.addComponent<fo::Camera>().depth = -1;
  fo::Object& slider = engine.createObject("ZoomSlider");
  auto& overlay = scopeCam.addComponent<ZoomSliderEnabled>();
  overlay.zoomSlid = &slider.addComponent<fo::Slider>();
  overlay.zoomSlid->minValue = 15;
  overlay.zoomSlid->maxValue = 20;
  overlay.fillIMAGE = &engine.createObject("Fill").addComponent<fo::Image>();
  overlay.zoomValueText = &engine.createObject("Label").addComponent<fo::Text>();
  ZoomSliderEnabled::isSniper = true;
  WeaponBehavior& gun = magazineGun(10, 150);
  input->zoomHold = true;
  frame();
  // Asserted, because the checks for closing would prove nothing if the zoom had never opened.
  ASSERT_TRUE(player->zoomed);
  ASSERT_TRUE(slider.activeSelf());
  input->zoomHold = false;  // let go in the same frame as the request
  request();
  EXPECT_FALSE(player->zoomed);
  EXPECT_FALSE(ZoomSliderEnabled::isZoomSliderOn);
  EXPECT_FALSE(slider.activeSelf());
  EXPECT_FLOAT_EQ(scopeCam.getComponent<fo::Camera>()->fieldOfView, 75);
  (void)gun;
}

// The wait after the switch is longer than what is left of the 1.75 s reload, so a reload that
// survived the draw would show in the rifle's counts.
TEST_F(Reloading, DrawingAnotherGunStopsTheReloadWithoutRefilling) {
  WeaponBehavior& rifle = makeGun({}, "Rifle");
  makeGun({}, "Pistol");
  startLevel();
  rifle.bulletsLeft = 10;
  request();
  run(0.5f);
  // Slots follow the order of makeGun calls, so 1 is the pistol.
  rack->selectWeapon(*rack, 1);
  run(2.5f);
  EXPECT_FALSE(sight->reloading);
  EXPECT_EQ(rifle.bulletsLeft, 10);
  EXPECT_EQ(rifle.ammo, 150);
}

class ShellByShell : public Reloading {
 protected:
  WeaponBehavior* gun = nullptr;
  void SetUp() override {
    Reloading::SetUp();
    // Must come after the base SetUp, which resets the level to 0, and before the gun sets itself
    // up; level 0 would turn both the clip size and the reload amount into 40.
    MagzineSelectionScript::howManyTimesUpgraded = -1;  // outside the table: the gun's own counts
    gun = &magazineGun(2, 20, [](WeaponBehavior& g) {
      g.bulletsPerClip = 8;
      g.bulletsToReload = 1;
      g.reloadTime = 0.5f;
      g.semiAuto = true;
    });
    gun->bulletsLeft = 2;
  }
};

// Shells go in at about 0, 0.5, 1.0, 1.5, 2.0 and 2.5 s, taking the clip from 2 to 8. That is six
// shells, so the reserve falls from 20 to 14.
TEST_F(ShellByShell, OneShellAtOnceThenOneEveryStep) {
  request();
  EXPECT_EQ(gun->bulletsLeft, 3) << "the first load is immediate";
  EXPECT_TRUE(sight->reloading);
  run(0.45f);
  EXPECT_EQ(gun->bulletsLeft, 3);
  run(0.1f);
  EXPECT_EQ(gun->bulletsLeft, 4);
  run(0.5f);
  EXPECT_EQ(gun->bulletsLeft, 5);
  run(1.5f);
  EXPECT_EQ(gun->bulletsLeft, 8);
  EXPECT_EQ(gun->ammo, 14);
  // The last shell has only just gone in, so the reload may or may not have passed into its
  // closing step; both are accepted here.
  EXPECT_TRUE(gun->lastReload || !sight->reloading);
  run(2);
  EXPECT_FALSE(sight->reloading);
  EXPECT_FALSE(gun->lastReload);
  EXPECT_EQ(counter->text(), "8/8");
}

// The clip starts at 2, so 4 means two shells are in. One shot brings it to 3, and with the
// trigger still held for a second neither another shot nor another shell may change it.
TEST_F(ShellByShell, HoldingFireOnceTwoShellsAreInStopsTheReloadAndFires) {
  request();
  run(0.55f);
  ASSERT_EQ(gun->bulletsLeft, 4);
  hold(true);
  frame();
  frame();
  EXPECT_FALSE(sight->reloading);
  EXPECT_EQ(gun->bulletsLeft, 3) << "the shot left";
  run(1);
  EXPECT_EQ(gun->bulletsLeft, 3) << "the reload is over";
}

// With 7 of 8 in the clip a single load fills it. The trigger is held for the first second, then
// released for 0.3 s so that the 1.2 s run out, and pressed again to show that the gun fires.
TEST_F(ShellByShell, TheClosingStepBlocksFiringForItsTime) {
  gun->bulletsLeft = 7;
  request();
  EXPECT_EQ(gun->bulletsLeft, 8);
  EXPECT_FALSE(sight->reloading) << "one load filled it: the closing step";
  frame();
  EXPECT_TRUE(gun->lastReload);
  hold(true);
  run(1.0f);
  EXPECT_EQ(gun->bulletsLeft, 8) << "1.2 s of closing step";
  hold(false);
  run(0.3f);
  hold(true);
  run(0.1f);
  EXPECT_EQ(gun->bulletsLeft, 7);
}

}  // namespace
}  // namespace game::test
