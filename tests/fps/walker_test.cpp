/*
 * Walks a capsule through a small physics world and checks where it ends up and what the walker
 * reports. A test writes the intent, lets the fixture run whole frames for a number of seconds,
 * then reads the body's position or the walker's flags. Body and player are separate objects: the
 * body has the motor and gives the position, while the player object's height is the eye that
 * crouching lowers. The wall and terrain tests repeat at two frame rates.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/fps/player_intent.h"
#include "platform/fps/walker.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/terrain_collider.h"
#include "platform/terrain/terrain.h"

namespace fo::test {
namespace {

// A flat ground box, the player object (intent and walker, a root as the
// no-parent option places it) and its capsule body. Frames of `dt`.
struct WalkFixture {
  Engine engine;
  PhysicsSystem physics{engine};
  Object& body = engine.createObject("Body");
  Object& player = engine.createObject("Player");
  PlayerIntent& intent = player.addComponent<PlayerIntent>();
  // A pointer because the walker is added in the constructor body, after the ground and the
  // capsule exist.
  Walker* walker = nullptr;
  float dt;

  explicit WalkFixture(Vec3 start = {0, 1.0f, 0}, float frameDt = 1.0f / 60.0f) : dt(frameDt) {
    Object& ground = engine.createObject("Ground");
    // The box is 1 m high, so this centre puts its top at y = 0.
    ground.transform().setLocalPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};
    body.transform().setLocalPosition(start);
    body.addComponent<CharacterMotor>();
    walker = &player.addComponent<Walker>();
    walker->mainObject = &body;
  }
  void seconds(float s) {
    // Rounds to the nearest frame count; plain truncation could lose a frame when the division
    // lands just below a whole number.
    for (int i = 0, n = static_cast<int>(s / dt + 0.5f); i < n; ++i) engine.frame(dt);
  }
  Vec3 at() const { return body.transform().position(); }
};

TEST(Walker, AFallEndsGroundedWithItsFallingDistance) {
  // The centre comes to rest at 0.9, so a start at 5.9 makes a fall of 5 m.
  WalkFixture f({0, 5.9f, 0});
  f.seconds(0.2f);
  EXPECT_FALSE(f.walker->grounded);
  EXPECT_GT(f.walker->fallingDistance, 0.2f);
  f.seconds(2);
  EXPECT_TRUE(f.walker->grounded);
  EXPECT_EQ(f.walker->fallingDistance, 0);
  EXPECT_NEAR(f.walker->landingFallDistance, 5, 0.1f);
  EXPECT_NEAR(f.at().y, 0.9f, 0.05f) << "the capsule centre stands 0.9 m above the ground";
}

struct SpeedCase {
  bool sprint, crouch;
  float expected;  // m/s, the walker's defaults
};
class WalkSpeeds : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(WalkSpeeds, MovesForwardAtItsSpeed) {
  WalkFixture f;
  f.seconds(0.5f);  // settle
  f.intent.moveY = 1;
  f.intent.sprintHold = GetParam().sprint;
  f.intent.crouchHold = GetParam().crouch;
  // This second brings the walker up to speed; the next one is measured, so the metres covered
  // equal metres per second.
  f.seconds(1);
  const float z0 = f.at().z;
  f.seconds(1);
  EXPECT_NEAR(f.at().z - z0, GetParam().expected, 0.15f);
  EXPECT_EQ(f.walker->sprintActive, GetParam().sprint && !GetParam().crouch) << "no sprint crouched";
  EXPECT_EQ(f.walker->crouched, GetParam().crouch);
  EXPECT_TRUE(f.walker->moving);
}

INSTANTIATE_TEST_SUITE_P(Gaits, WalkSpeeds,
                         ::testing::Values(SpeedCase{false, false, 4}, SpeedCase{true, false, 7},
                                           SpeedCase{false, true, 2}, SpeedCase{true, true, 2}));

TEST(Walker, CrouchLowersTheEyeAndASecondPressStandsUp) {
  WalkFixture f;
  f.seconds(0.5f);
  const float standing = f.player.transform().position().y;
  f.intent.crouchHold = true;
  f.seconds(0.5f);
  const float crouching = f.player.transform().position().y;
  EXPECT_LT(crouching, standing - 0.5f);
  f.intent.crouchHold = false;
  // The walker has to see the key released for at least a frame, or the next hold is no second
  // press.
  f.seconds(0.1f);
  EXPECT_TRUE(f.walker->crouched) << "a press toggles; holding it does not matter";
  f.intent.crouchHold = true;
  f.seconds(0.5f);
  EXPECT_FALSE(f.walker->crouched);
  EXPECT_NEAR(f.player.transform().position().y, standing, 0.01f);
}

TEST(Walker, AJumpLeavesTheGroundAndLands) {
  WalkFixture f;
  f.seconds(0.5f);
  f.intent.jumpPress = true;
  f.seconds(0.1f);
  f.intent.jumpPress = false;
  EXPECT_TRUE(f.walker->jumping);
  EXPECT_GT(f.at().y, 1.1f);
  f.seconds(1);
  EXPECT_FALSE(f.walker->jumping);
  EXPECT_TRUE(f.walker->grounded);
}

// Standing still asks the same ground ray step after step; the ground
// going from under the feet still drops the player.
TEST(Walker, AStillPlayerFallsWhenTheGroundUnderHimGoes) {
  WalkFixture f({0, 3, 0});
  Object& ledge = f.engine.createObject("Ledge");
  // The ledge top is at 1.5 + 0.5 = 2, so the capsule stands at 2 + 0.9 = 2.9 until the box is
  // switched off.
  ledge.transform().setLocalPosition({0, 1.5f, 0});
  BoxCollider& box = ledge.addComponent<BoxCollider>();
  box.size = {2, 1, 2};
  f.seconds(1);
  ASSERT_TRUE(f.walker->grounded);
  const float onLedge = f.at().y;
  EXPECT_NEAR(onLedge, 2.9f, 0.05f);
  f.seconds(0.5f);
  EXPECT_EQ(f.at().y, onLedge) << "standing still";
  box.setEnabled(false);
  f.seconds(1.5f);
  EXPECT_TRUE(f.walker->grounded);
  EXPECT_NEAR(f.at().y, 0.9f, 0.05f) << "down on the ground below";
}

TEST(Walker, LeanShiftsTheEyeSideways) {
  WalkFixture f;
  f.intent.leanRightHold = true;
  f.seconds(0.5f);
  EXPECT_NEAR(f.walker->leanOffset, f.walker->leanDistance, 1e-4f);
  EXPECT_EQ(f.walker->leanRollAmount, 1);
}

TEST(Walker, NothingMovesAtTimeScaleZero) {
  WalkFixture f;
  f.seconds(0.5f);
  // The frames below still run with forward held; with game time standing still the position must
  // match exactly.
  f.engine.setTimeScale(0);
  f.intent.moveY = 1;
  const Vec3 before = f.at();
  f.seconds(1);
  EXPECT_EQ(f.at(), before);
}

// Frame rates below the physics step must not let the capsule through.
class FrameRates : public ::testing::TestWithParam<float> {};

TEST_P(FrameRates, AWallStopsTheWalker) {
  WalkFixture f({0, 1, 0}, 1.0f / GetParam());
  Object& wall = f.engine.createObject("Wall");
  wall.transform().setLocalPosition({0, 1, 5});
  // At 20 frames a second a sprint covers 7 / 20 = 0.35 m a frame, more than the wall's 0.2 m, so
  // one plain step per frame could skip it. The near face is at 5 - 0.1 = 4.9.
  wall.addComponent<BoxCollider>().size = {10, 4, 0.2f};
  f.intent.moveY = 1;
  f.intent.sprintHold = true;
  f.seconds(3);
  EXPECT_LT(f.at().z, 4.9f - 0.39f);
  EXPECT_GT(f.at().z, 4.0f) << "it did walk up to the wall";
}

TEST_P(FrameRates, TheTerrainCarriesTheWalker) {
  WalkFixture f({0, 30, 0}, 1.0f / GetParam());
  Object& land = f.engine.createObject("Land");
  Terrain& t = land.addComponent<Terrain>();
  t.sizeX = t.sizeZ = 100;
  t.resolution = 65;
  t.height = 8;
  t.regenerate();
  land.addComponent<TerrainCollider>();
  f.intent.moveX = 0.5f;
  f.intent.moveY = 1;
  f.intent.sprintHold = true;
  f.seconds(6);
  // The height is taken under the walker's final spot since the terrain varies; the upper bound
  // below catches a walker left floating.
  const float ground = t.worldHeightAt(f.at());
  EXPECT_GT(f.at().y, ground) << "above the terrain after a fall and a run";
  EXPECT_LT(f.at().y, ground + 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Hz, FrameRates, ::testing::Values(60.0f, 20.0f));

}  // namespace
}  // namespace fo::test
