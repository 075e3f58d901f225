// The pose sync visits only the bodies whose transforms listed themselves as
// moved, and what stands still sleeps in Bullet: a body at rest must still
// be found by casts and contacts, and wake, and wake what it carries, when
// it moves again.
#include "world_fixture.h"

namespace fo::test {
namespace {

class MovedList : public PhysicsTest {
 protected:
  const Object* hitDownAt(Vec3 at) {
    RayHit hit;
    return physics.raycast(at + Vec3{0, 10, 0}, {0, -1, 0}, hit) ? hit.object : nullptr;
  }
  PhysicsSystem::PoseCounts counts() const { return physics.poseCounts(); }
};

TEST_F(MovedList, TheSyncVisitsOnlyBodiesThatMovedEachOnce) {
  for (int i = 0; i < 40; ++i) box("Still", {static_cast<float>(i) * 3, 0, 30});
  Object& carrier = engine.createObject("Carrier");
  Object& rig = box("Rig", {0, 0, 0}, {1, 1, 1}, &carrier);
  rig.addComponent<RigidBody>().isKinematic = true;
  Object& arm = box("Arm", {0, 0, 2}, {0.5f, 0.5f, 0.5f}, &rig);
  Object& lamp = box("Lamp", {0, 0, -4}, {1, 1, 1}, &carrier);
  steps(2);
  const PhysicsSystem::PoseCounts before = counts();
  steps(5);
  EXPECT_EQ(counts().visited, before.visited) << "nothing moved, nothing is looked at";

  // The carrier, the rig under it and the rig's part all move in one frame:
  // the rig is listed three times and visited once, with the lamp.
  carrier.transform().setPosition({5, 0, 0});
  rig.transform().setLocalPosition({0, 0, 1});
  arm.transform().setLocalPosition({0, 0, 3});
  steps(1);
  EXPECT_EQ(counts().visited, before.visited + 2);
  EXPECT_EQ(counts().handed, before.handed + 2);
  EXPECT_EQ(hitDownAt({5, 0, 1}), &rig);
  EXPECT_EQ(hitDownAt({5, 0, 4}), &arm);
  EXPECT_EQ(hitDownAt({5, 0, -4}), &lamp);
  EXPECT_EQ(hitDownAt({0, 0, 2}), nullptr) << "nothing left where the part was";
}

// A part given a new parent inside its rig follows that parent from then on,
// though the new parent was not part of the rig when it was built.
TEST_F(MovedList, APartMovedUnderANewJointTurnsWithIt) {
  Object& rig = engine.createObject("Rig");
  rig.addComponent<RigidBody>().isKinematic = true;
  Object& hand = box("Hand", {0, 0, 2}, {0.5f, 0.5f, 0.5f}, &rig);
  steps(1);
  Object& elbow = engine.createObject("Elbow", &rig);
  hand.setParent(&elbow);
  steps(1);
  elbow.transform().setLocalRotation(math::fromEuler({0, 90, 0}));
  steps(1);
  EXPECT_EQ(hitDownAt({2, 0, 0}), &hand);
  EXPECT_EQ(hitDownAt({0, 0, 2}), nullptr);
}

TEST_F(MovedList, AKinematicBodyAtRestStillBlocksAndIsFoundWhereverItIsMoved) {
  Object& door = box("Door", {0, 0, 0}, {2, 2, 0.2f});
  door.addComponent<RigidBody>().isKinematic = true;
  Object& gate = box("Gate", {0, 0, 6}, {2, 2, 0.2f});  // a plain collider, moved once below
  steps(120);  // both have long stood still
  EXPECT_EQ(hitDownAt({0, 0, 0}), &door);
  RayHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, &door) << "a ray through the doorway stops at the door at rest";

  struct Case {
    const char* what;
    Object* moved;
  };
  for (const Case& c : {Case{"kinematic body", &door}, Case{"collider", &gate}}) {
    SCOPED_TRACE(c.what);
    for (int move = 1; move <= 3; ++move) {
      const Vec3 to{static_cast<float>(move) * 4, 0, c.moved->transform().position().z};
      c.moved->transform().setPosition(to);
      physics.syncTransforms();  // a cast right after the move, before any step
      EXPECT_EQ(hitDownAt(to), c.moved);
      steps(30);  // at rest again
      EXPECT_EQ(hitDownAt(to), c.moved);
      EXPECT_NE(hitDownAt(to - Vec3{4, 0, 0}), c.moved);
    }
  }
}

// What rests on a kinematic body sleeps once that body stands still, and
// wakes when it moves: a lift carries it up, a floor dropping away lets it fall.
TEST_F(MovedList, ACrateAtRestOnAKinematicPlatformWakesWhenThePlatformMoves) {
  struct Case {
    const char* what;
    float rise;  // metres a frame
  };
  for (const Case& c : {Case{"lift", 0.02f}, Case{"drop", -0.02f}}) {
    SCOPED_TRACE(c.what);
    Object& platform = box("Platform", {0, 1, 0}, {4, 0.5f, 4});
    platform.addComponent<RigidBody>().isKinematic = true;
    Object& crate = dynamicBox("Crate", {0, 1.76f, 0}, {0.5f, 0.5f, 0.5f});
    const RigidBody& body = *crate.getComponent<RigidBody>();
    steps(240);
    EXPECT_TRUE(body.sleeping());
    const float restY = crate.transform().position().y;
    EXPECT_NEAR(restY, 1.5f, 0.05f);
    platform.addComponent<Slider>().step = {0, c.rise, 0};
    steps(30);
    EXPECT_FALSE(body.sleeping());
    EXPECT_NEAR(crate.transform().position().y - restY, 30 * c.rise, 0.15f) << "it moved with the platform";
    engine.destroy(&platform);
    engine.destroy(&crate);
    steps(1);
  }
}

}  // namespace
}  // namespace fo::test
