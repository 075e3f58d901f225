/*
 * Drives a character motor over terrain, walls, steps and a low roof, and checks where its capsule
 * ends up. Each test runs at two step lengths, because a longer step means a longer move per call
 * and so a harder collision case. Tests move the motor directly through walk() or move(); engine
 * frames run only where another object has to move. The capsule is 1.8 m tall, so on level ground
 * at y = 0 its centre rests at 0.9.
 */
#include "platform/physics/character_motor.h"
#include "world_fixture.h"

namespace fo::test {
namespace {

class Motor : public PhysicsTest, public ::testing::WithParamInterface<float> {
 protected:
  CharacterMotor& walker(Vec3 at) {
    Object& o = engine.createObject("Player");
    o.transform().setPosition(at);
    o.addComponent<CapsuleCollider>().height = 1.8f;  // its own: the motor ignores it
    return o.addComponent<CharacterMotor>();
  }
  // Walks with gravity for `seconds` at the step length of the parameter.
  void walk(CharacterMotor& m, Vec3 velocity, float seconds) {
    // move() takes a displacement, so the velocity is scaled by dt. The y of `velocity` is
    // ignored, and the fall speed starts from 0 on every call.
    const float dt = GetParam();
    float fall = 0;
    for (float t = 0; t < seconds; t += dt) {
      // On the ground a steady 1 m/s downward keeps the motor pressed to the floor; in the air the
      // speed builds up by gravity.
      fall = m.grounded() ? -1 : fall - 9.81f * dt;
      m.move(Vec3{velocity.x, fall, velocity.z} * dt);
    }
  }
};

TEST_P(Motor, LandsOnHillyTerrainAndStaysGrounded) {
  ground([](float x, float z) { return 2 * std::sin(x * 0.2f) + std::cos(z * 0.15f); });
  CharacterMotor& m = walker({3, 30, 2});
  // Free fall covers the 28 m or so to the hill in about 2.4 s, so 4 s leaves time to settle.
  walk(m, {0, 0, 0}, 4);
  ASSERT_TRUE(m.grounded());
  const Vec3 p = m.transform().position();
  const float floorY = p.y - 0.9f;
  EXPECT_NEAR(floorY, 2 * std::sin(3 * 0.2f) + std::cos(2 * 0.15f), 0.1f);
  walk(m, {4, 0, 3}, 3);
  EXPECT_TRUE(m.grounded()) << "walking over the hills";
  const Vec3 q = m.transform().position();
  EXPECT_GT(q.y - 0.9f, 2 * std::sin(q.x * 0.2f) + std::cos(q.z * 0.15f) - 0.1f) << "never below the ground";
}

TEST_P(Motor, CannotWalkThroughAWall) {
  flatGround();
  box("Wall", {0, 1.5f, 5}, {10, 3, 0.2f});
  CharacterMotor& m = walker({0, 1, 0});
  // At 20 Hz one move is 12 / 20 = 0.6 m, three times the wall's thickness, so testing only the
  // end position could jump right over it.
  walk(m, {0, 0, 12}, 2);  // a sprint straight at it
  EXPECT_LT(m.transform().position().z, 5 - 0.1f - m.radius + 0.01f);
  EXPECT_GT(m.transform().position().z, 4);
  walk(m, {6, 0, 12}, 0.5f);
  EXPECT_GT(m.transform().position().x, 2) << "slides along it";
  EXPECT_LT(m.transform().position().z, 5);
}

TEST_P(Motor, AnUpwardMoveLeavesTheGroundByItsFullHeight) {
  flatGround();
  CharacterMotor& m = walker({0, 1, 0});
  walk(m, {0, 0, 0}, 0.5f);
  ASSERT_TRUE(m.grounded());
  const float standing = m.transform().position().y;
  // Calls move() directly, since walk() has no way to go up.
  m.move({0, 0.25f, 0});  // a jump's first step: the step-up must not swallow it
  EXPECT_NEAR(m.transform().position().y, standing + 0.25f, 0.01f);
  EXPECT_FALSE(m.grounded());
}

TEST_P(Motor, ClimbsASmallStepButNotATallOne) {
  flatGround();
  box("Step", {-3, 0.1f, 5}, {4, 0.2f, 4});   // 0.2 m, under the 0.3 m step offset
  box("Ledge", {3, 0.3f, 5}, {4, 0.6f, 4});   // 0.6 m
  CharacterMotor& low = walker({-3, 1, 0});
  CharacterMotor& high = walker({3, 1, 0});
  for (CharacterMotor* m : {&low, &high}) walk(*m, {0, 0, 0}, 0.5f);
  // 3 m/s for 2 s would reach z = 6. Both boxes begin at z = 3, so the low walker ends on top and
  // the high one stays in front.
  for (CharacterMotor* m : {&low, &high}) walk(*m, {0, 0, 3}, 2);
  EXPECT_GT(low.transform().position().z, 4);
  EXPECT_NEAR(low.transform().position().y, 0.2f + 0.9f, 0.05f);
  EXPECT_TRUE(low.grounded());
  EXPECT_LT(high.transform().position().z, 3);
  EXPECT_NEAR(high.transform().position().y, 0.9f, 0.05f);
}

TEST_P(Motor, CrouchKeepsTheFeetAndStandingUpNeedsRoom) {
  flatGround();
  box("Roof", {0, 1.55f, 5}, {4, 0.2f, 4});  // 1.45 m of room under it
  CharacterMotor& m = walker({0, 1, 0});
  walk(m, {0, 0, 0}, 0.5f);
  ASSERT_TRUE(m.setHeight(1.0f));
  walk(m, {0, 0, 3}, 2);
  EXPECT_GT(m.transform().position().z, 4) << "crouched under the roof";
  // Standing needs 1.8 m and the roof leaves 1.45 m. The next walk covers 4.5 m, which clears the
  // roof's far edge at z = 7.
  EXPECT_FALSE(m.setHeight(1.8f));
  walk(m, {0, 0, 3}, 1.5f);
  EXPECT_TRUE(m.setHeight(1.8f));
  walk(m, {0, 0, 0}, 0.2f);
  // The capsule's centre is the object's position plus `center`, and half of 1.8 m below it are
  // the feet.
  EXPECT_NEAR(m.transform().position().y + m.center.y - 0.9f, 0, 0.05f) << "feet on the ground";
}

// Standing still takes the short path: it must still notice the ground
// going and what moves into the capsule.
TEST_P(Motor, StandingStillStaysPutFallsWhenTheGroundGoesAndIsPushedByWhatMoves) {
  Object& floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  CharacterMotor& m = walker({0, 1, 0});
  walk(m, {0, 0, 0}, 0.5f);
  ASSERT_TRUE(m.grounded());
  const Vec3 standing = m.transform().position();
  walk(m, {0, 0, 0}, 1);
  EXPECT_TRUE(m.grounded());
  EXPECT_NEAR(glm::distance(m.transform().position(), standing), 0, 1e-4f);

  Object& mover = box("Mover", {2, 1, 0}, {1, 2, 1});
  mover.addComponent<RigidBody>().isKinematic = true;
  for (float x = 2; x > 0.5f; x -= 0.05f) {
    mover.transform().setPosition({x, 1, 0});
    steps(1);
    // Lasting exactly one step, this makes a single move, after the frame that brought the box
    // closer.
    walk(m, {0, 0, 0}, GetParam());
  }
  EXPECT_LT(m.transform().position().x, -0.4f) << "pushed out of the box that came at it";
  EXPECT_TRUE(m.grounded());

  engine.destroy(&mover);
  floor.getComponent<BoxCollider>()->setEnabled(false);
  walk(m, {0, 0, 0}, 0.5f);
  EXPECT_FALSE(m.grounded());
  EXPECT_LT(m.transform().position().y, standing.y - 0.5f) << "falls once the floor is gone";
}

// The names must differ or GoogleTest rejects the suite: a rate of 1/30 is also above 0.03 and
// would become a second "20Hz".
INSTANTIATE_TEST_SUITE_P(StepRates, Motor, ::testing::Values(1.0f / 20, 1.0f / 60),
                         [](const ::testing::TestParamInfo<float>& p) { return p.param > 0.03f ? std::string("20Hz") : std::string("60Hz"); });

}  // namespace
}  // namespace fo::test
