#include "platform/physics/joint.h"
#include "platform/physics/ragdoll.h"
#include "world_fixture.h"

namespace fo::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, ForceAtAnOffsetSpinsAndCentralForceDoesNot) {
  physics.setGravity({0, 0, 0});
  Object& spun = dynamicBox("Spun", {0, 0, 0});
  Object& pushed = dynamicBox("Pushed", {10, 0, 0});
  steps(1);
  RigidBody& a = *spun.getComponent<RigidBody>();
  RigidBody& b = *pushed.getComponent<RigidBody>();
  // Pushing +z on the +x edge turns the box about -y.
  a.addForceAtPosition({0, 0, 50}, spun.transform().position() + Vec3{0.5f, 0, 0}, ForceMode::Impulse);
  b.addForce({0, 0, 50}, ForceMode::Impulse);
  steps(10);
  EXPECT_LT(a.angularVelocity().y, -1);
  EXPECT_NEAR(glm::length(b.angularVelocity()), 0, 1e-4f);
  EXPECT_GT(b.velocity().z, 40);
  EXPECT_GT(pushed.transform().position().z, 5) << "the pose is written back to the object";
  EXPECT_NE(math::angleBetween(spun.transform().rotation(), math::identity()), 0);
}

TEST_F(Bodies, GravityChangedBeforeANewBodyJoinsReachesIt) {
  Object& o = dynamicBox("Fresh", {0, 10, 0});  // not built into the world until the next step
  physics.setGravity({0, -1, 0});
  steps(60);  // one second
  EXPECT_NEAR(o.transform().position().y, 10 - 0.5f, 0.05f);
}

TEST_F(Bodies, ForceModesAndSettingsActAsDocumented) {
  physics.setGravity({0, -10, 0});
  Object& o = dynamicBox("Body", {0, 10, 0});
  RigidBody& rb = *o.getComponent<RigidBody>();
  rb.mass = 4;
  rb.addForce({8, 0, 0}, ForceMode::Impulse);          // 8 N s on 4 kg
  rb.addForce({0, 0, 3}, ForceMode::VelocityChange);   // whatever the mass
  EXPECT_NEAR(rb.velocity().x, 2, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 3, 1e-4f);
  rb.useGravity = false;
  rb.constraints = FreezePositionX;
  steps(30);
  EXPECT_NEAR(o.transform().position().y, 10, 1e-3f) << "no gravity";
  EXPECT_NEAR(rb.velocity().x, 0, 1e-4f) << "frozen axis";
  rb.useGravity = true;
  rb.isKinematic = true;
  const Vec3 held = o.transform().position();
  steps(30);
  EXPECT_NEAR(glm::length(o.transform().position() - held), 0, 1e-4f) << "kinematic bodies follow their object";
  rb.isKinematic = false;
  steps(30);
  EXPECT_LT(o.transform().position().y, held.y - 1);
}

// Two bones of a ragdoll: the thigh hangs below the hip on a cone joint.
struct Ragdoll {
  Object* root;
  Object* hip;
  Object* thigh;
  Ragdoll(PhysicsTest& t, Engine& e) {
    root = &e.createObject("Soldier");
    root->transform().setPosition({0, 3, 0});
    hip = &t.box("Hip", {0, 3, 0}, {0.4f, 0.3f, 0.3f}, root);
    thigh = &t.box("Thigh", {0, 2.5f, 0}, {0.2f, 0.6f, 0.2f}, hip);
    for (Object* bone : {hip, thigh}) bone->addComponent<RigidBody>().isKinematic = true;
    Joint& j = thigh->addComponent<Joint>();
    j.connectedBody = hip->getComponent<RigidBody>();
    j.anchor = {0, 0.3f, 0};
    j.axis = {0, 1, 0};
  }
  void die() {
    for (Object* bone : {hip, thigh}) bone->getComponent<RigidBody>()->isKinematic = false;
  }
  float gap() const {
    return glm::length(thigh->transform().transformPoint({0, 0.3f, 0}) - hip->transform().transformPoint({0, -0.2f, 0}));
  }
};

TEST_F(Bodies, RagdollHoldsStillWhileKinematicAndFallsJoinedOnceSimulated) {
  flatGround();
  Ragdoll doll(*this, engine);
  steps(60);
  EXPECT_NEAR(doll.hip->transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(doll.thigh->transform().position().y, 2.5f, 1e-4f);
  // Animation moves the live rig; the bodies go with it.
  doll.root->transform().setPosition({1, 3, 0});
  steps(1);
  RayHit hit;
  ASSERT_TRUE(physics.raycast({1, 2.5f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, doll.thigh);
  steps(5);  // standing still again: a bone keeps its last animated velocity when it goes limp

  const float gapAlive = doll.gap();
  doll.die();
  steps(120);
  EXPECT_LT(doll.hip->transform().position().y, 1) << "fell to the ground";
  EXPECT_GT(doll.hip->transform().position().y, 0) << "and stays on it";
  EXPECT_NEAR(doll.gap(), gapAlive, 0.05f) << "the joint keeps the bones together";
}

// With a Ragdoll the living rig is one kinematic body of its bones'
// colliders, as they are when it wakes; gone limp, the bones fall joined,
// moving on as the rig moved.
TEST_F(Bodies, ARagdollLivesAsOneBodyOfItsBonesCollidersAndGoesLimpMovingOn) {
  flatGround();
  Ragdoll doll(*this, engine);
  doll.thigh->tag = "Legs";
  Object& foot = box("Foot", {0, 2.1f, 0}, {0.2f, 0.1f, 0.3f}, doll.thigh);  // a part no bone body names
  fo::Ragdoll& rig = doll.root->addComponent<fo::Ragdoll>();
  steps(2);
  RigidBody* own = doll.root->getComponent<RigidBody>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->isKinematic);
  EXPECT_TRUE(own->isActiveAndEnabled());
  for (Object* bone : {doll.hip, doll.thigh}) EXPECT_FALSE(bone->getComponent<RigidBody>()->enabled());
  RayHit hit;
  ASSERT_TRUE(physics.raycast({0, 2.5f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, doll.thigh) << "a cast names the part it hit";
  EXPECT_EQ(hit.object->tag, "Legs");
  EXPECT_EQ(hit.rigidbody, own);
  ASSERT_TRUE(physics.raycast({0, 2.1f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, &foot);

  // Animation swings the thigh out: its part goes with it.
  doll.thigh->transform().setLocalPosition(doll.thigh->transform().localPosition() + Vec3{1, 0, 0});
  steps(1);
  ASSERT_TRUE(physics.raycast({1, 2.5f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, doll.thigh);
  doll.thigh->transform().setLocalPosition(doll.thigh->transform().localPosition() - Vec3{1, 0, 0});
  steps(1);

  const float gapAlive = doll.gap();
  for (int i = 0; i < 10; ++i) {  // walking at 2 m/s when it dies
    doll.root->transform().setLocalPosition(doll.root->transform().localPosition() + Vec3{2.0f / 60, 0, 0});
    steps(1);
  }
  const std::vector<RigidBody*> bones = rig.goLimp(10, 0.1f, 0.1f);
  ASSERT_EQ(bones.size(), 2u);
  EXPECT_FALSE(own->enabled());
  for (RigidBody* b : bones) {
    EXPECT_FALSE(b->isKinematic);
    EXPECT_NEAR(b->velocity().x, 2, 0.1f);
  }
  EXPECT_EQ(rig.goLimp(10, 0.1f, 0.1f).size(), 2u) << "a second death changes nothing";
  steps(120);
  EXPECT_LT(doll.hip->transform().position().y, 1) << "fell to the ground";
  EXPECT_GT(doll.hip->transform().position().x, 0.5f) << "moving on as it walked";
  EXPECT_NEAR(doll.gap(), gapAlive, 0.05f) << "the joint keeps the bones together";
  EXPECT_EQ(foot.getComponent<BoxCollider>()->attachedRigidBody(), doll.thigh->getComponent<RigidBody>())
      << "the foot went back to its bone";
}

// The joint of two kinematic bones is left out of the solver until one of
// them is simulated; whichever goes limp first, it must hold from that step.
TEST_F(Bodies, RagdollJointHoldsFromTheStepEitherBoneGoesLimpAndAgainAfterRevival) {
  flatGround();
  Ragdoll doll(*this, engine);
  steps(10);
  const float gapAlive = doll.gap();
  RigidBody& hip = *doll.hip->getComponent<RigidBody>();
  RigidBody& thigh = *doll.thigh->getComponent<RigidBody>();

  thigh.isKinematic = false;  // a limp leg hangs from the held hip
  steps(1);
  EXPECT_NEAR(doll.gap(), gapAlive, 1e-3f) << "joined from its first simulated step";
  steps(60);
  EXPECT_NEAR(doll.gap(), gapAlive, 0.05f);
  EXPECT_GT(doll.thigh->transform().position().y, 2) << "hangs, does not fall";

  // Revived: both held again (the joint leaves), then dead for good.
  thigh.isKinematic = true;
  doll.root->transform().setPosition({0, 3, 0});
  for (auto [bone, y] : {std::pair{doll.hip, 3.0f}, std::pair{doll.thigh, 2.5f}}) {
    bone->transform().setPosition({0, y, 0});
    bone->transform().setRotation(math::identity());
  }
  steps(10);
  EXPECT_NEAR(doll.thigh->transform().position().y, 2.5f, 1e-4f);
  hip.isKinematic = false;
  thigh.isKinematic = false;
  steps(120);
  EXPECT_LT(doll.hip->transform().position().y, 1) << "fell to the ground";
  EXPECT_NEAR(doll.gap(), gapAlive, 0.05f) << "still joined";
}

TEST_F(Bodies, BodyAddedAtRunTimeTakesItsObjectsCollidersAndGivesThemBackWhenRemoved) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Object& gun = box("Gun", {0, 2, 0}, {0.1f, 0.2f, 0.6f});
  steps(10);
  EXPECT_NEAR(gun.transform().position().y, 2, 1e-5f) << "a collider alone is static";
  RigidBody& rb = gun.addComponent<RigidBody>();
  rb.addForce({0, 0, 1}, ForceMode::VelocityChange);
  steps(90);
  EXPECT_LT(gun.transform().position().y, 0.5f);
  EXPECT_GT(gun.transform().position().z, 0.3f);
  engine.destroy(&rb);
  steps(1);
  const Vec3 rest = gun.transform().position();
  steps(30);
  EXPECT_EQ(gun.transform().position(), rest);
  RayHit hit;
  ASSERT_TRUE(down(rest + Vec3{0, 5, 0}, hit));
  EXPECT_EQ(hit.object, &gun);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

// A dropped gun (0.1 m thick) sliding on perfectly flat terrain: lying across
// an edge between the field's triangles it used to sink through within a second.
TEST_F(Bodies, ThinBoxSlidingOnFlatTerrainStaysOnIt) {
  flatGround();
  // On an edge between two cells, and where four cells meet.
  for (Vec3 at : {Vec3{0, 2, 0}, Vec3{1, 2, 1}}) {
    Object& gun = dynamicBox("Gun", at, {0.1f, 0.2f, 0.6f});
    gun.getComponent<RigidBody>()->addForce({0, 0, 1}, ForceMode::VelocityChange);
    steps(120);
    EXPECT_GT(gun.transform().position().y, 0.03f) << "dropped at " << at.x << ", " << at.z;
    engine.destroy(&gun);
  }
}

TEST_F(Bodies, SmallFixedStepsInSlowMotionStillSimulate) {
  Object& o = dynamicBox("Falling", {0, 10, 0});
  engine.setTimeScale(0.1f);
  engine.setFixedStep(1.0f / 600.0f);
  steps(60);  // one second of real time, 0.1 s of game time
  const float y = o.transform().position().y;
  EXPECT_NEAR(y, 10 - 0.5f * 9.81f * 0.01f, 0.01f);
}

}  // namespace
}  // namespace fo::test
