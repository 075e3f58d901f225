/*
 * Checks how recoil and the player's own look input share one view. Shots add to the recoil
 * fields, a frame moves pitch and yaw, and the following frames give back the climb but not what
 * the player turned.
 */
#include <gtest/gtest.h>

#include "fps/fps_doubles.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_intent.h"

namespace fo::test {
namespace {

struct LookFixture {
  Engine engine;
  Object& player = engine.createObject("Player");
  PlayerIntent& intent = player.addComponent<PlayerIntent>();
  LookController& look = player.addComponent<LookController>();
  Object& rig = engine.createObject("Rig");

  LookFixture() {
    look.cameraRig = &rig;
    engine.frame(kDt);
  }
  void kick(float up, float side) {
    // Adds to what is pending instead of replacing it, then runs the frame in which the look
    // controller takes it up.
    look.recoilY += up;
    look.recoilX += side;
    engine.frame(kDt);
  }
};

TEST(LookController, AShotsClimbLiftsTheViewAtOnceAndEasesBackToTheAimPoint) {
  LookFixture f;
  f.kick(3, 1);
  EXPECT_LT(f.look.pitch, -2.5f) << "up at once (a smaller pitch looks higher)";
  EXPECT_GT(f.look.yaw, 0.8f);
  seconds(f.engine, 1);
  EXPECT_NEAR(f.look.pitch, 0, 0.02f);
  EXPECT_NEAR(f.look.yaw, 0, 0.01f);

  // Fourteen taps a quarter of a second apart do not walk the view away.
  for (int i = 0; i < 14; ++i) {
    f.kick(3, 0.75f);
    seconds(f.engine, 0.25f);
  }
  EXPECT_GT(f.look.pitch, -1) << "the climb left after the last tap";
}

TEST(LookController, ThePlayersOwnTurnDuringTheReturnStays) {
  LookFixture f;
  f.kick(4, 0);
  f.intent.lookY = 10;  // ten degrees up in one frame
  f.engine.frame(kDt);
  f.intent.lookY = 0;
  seconds(f.engine, 1);
  EXPECT_NEAR(f.look.pitch, -10, 0.05f) << "the view settles on where the player aimed";
}

TEST(LookController, ClimbThePitchLimitHeldBackIsNotGivenBack) {
  LookFixture f;
  f.intent.lookY = 84;
  f.engine.frame(kDt);
  f.intent.lookY = 0;
  // The view goes from -84 to the limit at -85, so one degree of the five took effect and one is
  // returned. Giving back all five would end at -80.
  f.kick(5, 0);  // only one degree of it fits under the limit
  EXPECT_FLOAT_EQ(f.look.pitch, f.look.minPitch);
  seconds(f.engine, 1);
  EXPECT_NEAR(f.look.pitch, -84, 0.05f);
}

}  // namespace
}  // namespace fo::test
