// The pose sync reads a body only when its object, a parent or a part has
// changed, and hands Bullet only poses that moved: what moves is found where
// it went, and what stands still costs nothing.
#include "world_fixture.h"

namespace fo::test {
namespace {

class PoseSync : public PhysicsTest {
 protected:
  // The object a ray from `from` along `dir` first hits, or nullptr.
  const Object* hitFrom(Vec3 from, Vec3 dir) {
    RayHit hit;
    return physics.raycast(from, dir, hit) ? hit.object : nullptr;
  }
  const Object* hitDownAt(Vec3 at) { return hitFrom(at + Vec3{0, 10, 0}, {0, -1, 0}); }
  PhysicsSystem::PoseCounts counts() const { return physics.poseCounts(); }
};

TEST_F(PoseSync, BodiesFollowWhenOnlyAnObjectAboveThemMoves) {
  // A carrier with no body of its own holds a kinematic body, and below
  // that a plain collider; a rig's part hangs two levels below its body.
  Object& carrier = engine.createObject("Carrier");
  Object& held = box("Held", {0, 0, 0}, {1, 1, 1}, &carrier);
  held.addComponent<RigidBody>().isKinematic = true;
  Object& plainMount = engine.createObject("PlainMount", &carrier);
  plainMount.transform().setLocalPosition({0, 0, 20});
  Object& plain = box("Plain", {0, 0, 20}, {1, 1, 1}, &plainMount);
  Object& rig = engine.createObject("Rig");
  rig.transform().setPosition({0, 0, -20});
  rig.addComponent<RigidBody>().isKinematic = true;
  Object& shoulder = engine.createObject("Shoulder", &rig);
  Object& hand = box("Hand", {0, 0, -18}, {0.5f, 0.5f, 0.5f}, &shoulder);  // 2 m in front of the shoulder
  steps(1);
  ASSERT_EQ(hitDownAt({0, 0, 0}), &held);
  ASSERT_EQ(hitDownAt({0, 0, 20}), &plain);
  ASSERT_EQ(hitDownAt({0, 0, -18}), &hand);

  carrier.transform().setPosition({5, 0, 0});
  shoulder.transform().setLocalRotation(math::fromEuler({0, 90, 0}));  // the hand swings to +x
  steps(1);
  EXPECT_EQ(hitDownAt({5, 0, 0}), &held);
  EXPECT_EQ(hitDownAt({0, 0, 0}), nullptr) << "nothing left where the body was";
  EXPECT_EQ(hitDownAt({5, 0, 20}), &plain) << "two levels below the object that moved";
  EXPECT_EQ(hitDownAt({2, 0, -20}), &hand) << "the part turned with its shoulder, below its body's object";
  EXPECT_EQ(hitDownAt({0, 0, -18}), nullptr);
}

TEST_F(PoseSync, ATeleportIsHandedOnceAndWhatStandsStillIsNeverReadAgain) {
  flatGround();
  Object& wall = box("Wall", {10, 1, 0});
  Object& lift = box("Lift", {-10, 1, 0});
  lift.addComponent<RigidBody>().isKinematic = true;
  Object& crate = dynamicBox("Crate", {0, 5, 0});
  steps(2);
  const PhysicsSystem::PoseCounts joined = counts();
  steps(90);  // the crate falls and lands; nothing else moves
  EXPECT_EQ(counts().read, joined.read) << "the ground, the wall, the lift and the falling crate are not read";
  EXPECT_EQ(counts().handed, joined.handed);
  EXPECT_LT(crate.transform().position().y, 1);

  struct Case {
    const char* what;
    Object* moved;
    Vec3 to;
  };
  const Case cases[] = {{"a kinematic body", &lift, {-10, 1, 8}}, {"a collider that never moved", &wall, {10, 1, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 from = c.moved->transform().position();
    const PhysicsSystem::PoseCounts before = counts();
    c.moved->transform().setPosition(c.to);
    steps(10);
    EXPECT_EQ(counts().read, before.read + 1);
    EXPECT_EQ(counts().handed, before.handed + 1);
    EXPECT_EQ(hitDownAt(c.to), c.moved);
    EXPECT_NE(hitDownAt(from), c.moved);
  }

  // A crate that came to rest and turns kinematic is where it fell: what
  // the simulation wrote back is not handed back to it.
  const PhysicsSystem::PoseCounts rested = counts();
  crate.getComponent<RigidBody>()->isKinematic = true;
  steps(5);
  EXPECT_EQ(counts().handed, rested.handed);
  EXPECT_EQ(hitDownAt(crate.transform().position()), &crate);
  crate.transform().setPosition({0, 1, -8});
  steps(1);
  EXPECT_EQ(counts().handed, rested.handed + 1);
  EXPECT_EQ(hitDownAt({0, 1, -8}), &crate);
}

// Colliders that never moved sleep, so Bullet leaves their bounds alone:
// one a script starts moving long after it joined is found at every place
// it goes, and a crate still lands on the sleeping ground.
TEST_F(PoseSync, AColliderAScriptMovesIsFoundWhereverItGoes) {
  flatGround();
  Object& gate = box("Gate", {0, 1, 0});
  Object& crate = dynamicBox("Crate", {0, 4, 6});
  steps(60);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "resting on the ground";
  gate.addComponent<Slider>().step = {0.5f, 0, 0};
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    const Vec3 at = gate.transform().position();
    steps(1);  // the step finds the gate here, then the script moves it on
    EXPECT_EQ(hitDownAt(at), &gate);
    EXPECT_NE(hitDownAt(at - Vec3{1.5f, 0, 0}), &gate) << "nothing left where it was";
  }
}

TEST_F(PoseSync, ARigReadsOnlyThePartsThatMovedInIt) {
  Object& rig = engine.createObject("Rig");
  rig.addComponent<RigidBody>().isKinematic = true;
  Object* arms[3];
  for (int i = 0; i < 3; ++i) arms[i] = &box("Arm", {static_cast<float>(i) * 3, 0, 0}, {1, 1, 1}, &rig);
  steps(1);
  const PhysicsSystem::PoseCounts before = counts();
  rig.transform().setPosition({0, 0, 5});  // the whole rig walks on: no part moves in it
  steps(1);
  EXPECT_EQ(counts().partsComposed, before.partsComposed);
  arms[1]->transform().setLocalPosition({3, 2, 0});
  steps(1);
  EXPECT_EQ(counts().partsComposed, before.partsComposed + 1);
  EXPECT_EQ(hitDownAt({3, 2, 5}), arms[1]);
  EXPECT_EQ(hitDownAt({6, 0, 5}), arms[2]);
}

}  // namespace
}  // namespace fo::test
