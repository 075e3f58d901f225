/*
 * Steps a small hand-built player and camera rig at 60 frames a second and checks how the view
 * recovers from a kick, follows the player and dips on landing. KickFixture wires the objects
 * together and runs one frame; a test then writes transforms or walker state directly and advances
 * time to see the response. Because the recovery rate depends on the time since the start, how
 * long a test runs before it kicks is part of its setup.
 */
#include <gtest/gtest.h>

#include "game/controls/camera_kick.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_intent.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/render/camera.h"

namespace game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A player whose walker has no capsule (its state is set by the test), a
// sight controller and a camera rig with the kick component.
struct KickFixture {
  // Members initialise in this order, so the engine must come first, a parent before its child and
  // an object before its components.
  fo::Engine engine;
  fo::Object& player = engine.createObject("Player");
  fo::PlayerIntent& intent = player.addComponent<fo::PlayerIntent>();
  fo::Walker& walker = player.addComponent<fo::Walker>();
  fo::SightController& sight = player.addComponent<fo::SightController>();
  fo::PlayerController& controller = player.addComponent<fo::PlayerController>();
  fo::Object& rig = engine.createObject("Rig");
  fo::Object& cam = engine.createObject("Camera", &rig);
  CameraKick& kick = cam.addComponent<CameraKick>();

  KickFixture() {
    // The links are set before the first frame, so the components already have them when they
    // first run.
    walker.mainObject = &player;
    sight.gunObj = &engine.createObject("Gun", &cam);
    sight.camera = &cam.addComponent<fo::Camera>();
    kick.playerObj = &player;
    kick.weaponObj = sight.gunObj;
    engine.frame(kDt);
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a quotient a hair under a whole number does not
    // lose one: 0.05 s is 3 frames.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.frame(kDt);
  }
  // Euler angles may come back as 350 for a kick of -10; deltaAngle folds them into a signed
  // angle.
  float pitch() const { return fo::math::deltaAngle(0, cam.transform().localEulerAngles().x); }
};

struct RecoveryCase {
  float afterLoad;  // seconds since the level loaded when the kick lands
  float rate;
};
class Recovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(Recovery, AViewKickDecaysAtTheRateOfTheLevelsAge) {
  KickFixture f;
  f.seconds(GetParam().afterLoad);
  f.cam.transform().setLocalEulerAngles({-10, 0, 0});
  f.engine.frame(kDt);
  // One frame removes kDt * rate of the kick: at rate 32 the pitch goes from -10 to about -4.67,
  // at rate 4 to about -9.33.
  EXPECT_NEAR(f.pitch(), -10 * (1 - kDt * GetParam().rate), 0.05f);
  EXPECT_EQ(f.kick.returnSpeed, GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(Rates, Recovery,
                         ::testing::Values(RecoveryCase{0.2f, 32}, RecoveryCase{1.5f, 4}));

TEST(CameraKick, AtTimeScaleZeroTheCameraNeitherFollowsNorRecovers) {
  KickFixture f;
  f.seconds(1.2f);
  f.cam.transform().setLocalEulerAngles({-10, 0, 0});
  const fo::Vec3 camAt = f.cam.transform().position();
  f.engine.setTimeScale(0);
  f.player.transform().setPosition({5, 0, 0});
  // Frames still run here, 30 of them, but scaled time stands still; the player's 5 m move must
  // stay unanswered until the scale is back at 1.
  f.seconds(0.5f);
  EXPECT_NEAR(f.pitch(), -10, 1e-3f);
  EXPECT_EQ(f.cam.transform().position(), camAt);
  f.engine.setTimeScale(1);
  f.seconds(1);
  EXPECT_NEAR(f.cam.transform().position().x, 5, 0.01f) << "play resumes from where it stood";
  EXPECT_NEAR(f.rig.transform().position().x, 5, 0.01f) << "the rig moves with it";
}

// A kick and a move both end with the camera exactly where it belongs, and
// from then on the camera writes nothing, so nothing below it moves again.
TEST(CameraKick, AKickAndAMoveSettleToExactRestAndStopWriting) {
  KickFixture f;
  f.seconds(1.2f);
  f.cam.transform().setLocalEulerAngles({-10, 4, 0});
  f.player.transform().setPosition({2, 0, 1});
  f.seconds(4);
  // Compared exactly on purpose: a proportional decay only creeps toward its target, so this holds
  // only if the last remainder is snapped away.
  EXPECT_EQ(f.cam.transform().localRotation(), fo::math::identity()) << "straight ahead, not nearly";
  EXPECT_EQ(f.rig.transform().position(), fo::Vec3(2, 0, 1)) << "on the player, not nearly";
  // Stamps taken at rest and compared 60 frames later show whether a transform was written in
  // between, even with an unchanged value.
  const uint64_t cam = f.cam.transform().worldStamp(), rig = f.rig.transform().worldStamp();
  f.seconds(1);
  EXPECT_EQ(f.cam.transform().worldStamp(), cam);
  EXPECT_EQ(f.rig.transform().worldStamp(), rig);

  f.cam.transform().setLocalEulerAngles({-10, 0, 0});  // kicked again
  f.engine.frame(kDt);
  EXPECT_LT(f.pitch(), -9) << "a new kick recovers as before";
}

TEST(CameraKick, KickAmountsWithoutAPlayingClipAreCleared) {
  KickFixture f;
  f.kick.CameraYawAmt = f.kick.CameraPitchAmt = f.kick.CameraRollAmt = 1;
  f.engine.frame(kDt);
  EXPECT_EQ(f.kick.CameraYawAmt + f.kick.CameraPitchAmt + f.kick.CameraRollAmt, 0);
}

TEST(CameraKick, FollowSmoothingShortensWhileThePlayerRidesOnSomethingElse) {
  KickFixture f;
  f.seconds(0.2f);
  EXPECT_FLOAT_EQ(f.kick.lerpSpeedAmt, 0.075f);
  fo::Object& boat = f.engine.createObject("Boat");
  f.player.setParent(&boat);
  f.engine.frame(kDt);
  f.engine.frame(kDt);
  // Two frames take 2/60 off 0.075, leaving about 0.0417. The next 0.1 s could take off another
  // 0.1, so the value must stop at its floor of 0.025, and it climbs back to 0.075 the same way.
  EXPECT_NEAR(f.kick.lerpSpeedAmt, 0.075f - 2 * kDt, 1e-5f) << "at 1 unit per second";
  f.seconds(0.1f);
  EXPECT_FLOAT_EQ(f.kick.lerpSpeedAmt, 0.025f);
  f.player.setParent(nullptr);
  f.seconds(0.1f);
  EXPECT_FLOAT_EQ(f.kick.lerpSpeedAmt, 0.075f);
}

// Aiming doubles the divisor and so halves the dip: -3.5 / 96 is about -0.036, -3.5 / 192 about
// -0.018.
struct DipCase {
  bool aiming;
  float divisor;
};
class LandingDip : public ::testing::TestWithParam<DipCase> {};

TEST_P(LandingDip, FallsToAboutMinusThreePointFiveAndBackWithinTheLandTime) {
  KickFixture f;
  f.intent.zoomHold = GetParam().aiming;
  f.walker.jumping = true;
  f.seconds(0.5f);  // the level-start cycle runs out and the jump disarms it
  EXPECT_FALSE(f.kick.landState);
  EXPECT_EQ(f.sight.jumpAmt, 0);

  f.walker.jumping = false;  // touch-down
  float lowest = 0;
  // The lowest point falls somewhere between frames of the dip, so it is tracked frame by frame.
  // With the 0.05 s after the loop, the sight must be back at exactly 0 within 0.4 s of
  // touch-down.
  for (int i = 0; i < 21; ++i) {  // 0.35 s
    f.engine.frame(kDt);
    lowest = std::min(lowest, f.sight.jumpAmt);
  }
  EXPECT_NEAR(lowest, -3.5f / GetParam().divisor, 0.4f / GetParam().divisor);
  f.seconds(0.05f);
  EXPECT_EQ(f.sight.jumpAmt, 0);
  EXPECT_TRUE(f.kick.landState) << "armed while on the ground";
}

INSTANTIATE_TEST_SUITE_P(Aim, LandingDip,
                         ::testing::Values(DipCase{false, 96}, DipCase{true, 192}));

}  // namespace
}  // namespace game::test
