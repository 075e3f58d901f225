#include "platform/physics/ground.h"
#include "platform/physics/joint.h"
#include "world_fixture.h"

namespace fo::test {
namespace {

using Casts = PhysicsTest;

TEST_F(Casts, RayDownLandsOnTheHeightfieldWithinACentimetre) {
  // A generated, hilly terrain away from the origin: exact at its samples.
  Object& hills = engine.createObject("Hills");
  hills.transform().setPosition({30, -4, 12});
  Terrain& t = hills.addComponent<Terrain>();
  t.resolution = 65;
  t.height = 25;
  t.regenerate();
  hills.addComponent<TerrainCollider>();
  for (auto [x, z] : {std::pair{0, 0}, {10, 50}, {32, 32}, {63, 1}, {47, 63}}) {
    const Vec3 expected = hills.transform().transformPoint(t.samplePosition(x, z));
    RayHit hit;
    ASSERT_TRUE(down(expected + Vec3{0, 100, 0}, hit)) << x << "," << z;
    EXPECT_NEAR(hit.point.y, expected.y, 0.01f) << x << "," << z;
    EXPECT_EQ(hit.object, &hills);
    EXPECT_NEAR(hit.distance, 100, 0.01f);
  }
  // Between samples on a tilted plane, where triangles and bilinear agree.
  Object& slope = ground([](float x, float z) { return 0.3f * x - 0.1f * z + 2; }, 40, 41, {0, 0, 200});
  for (Vec3 p : {Vec3{0.37f, 0, 0.61f}, Vec3{-13.2f, 0, 7.7f}, Vec3{19.9f, 0, -19.9f}}) {
    RayHit hit;
    ASSERT_TRUE(down(Vec3{p.x, 50, p.z + 200}, hit));
    EXPECT_NEAR(hit.point.y, 0.3f * p.x - 0.1f * p.z + 2, 0.01f);
    EXPECT_EQ(hit.object, &slope);
    EXPECT_GT(hit.normal.y, 0.9f);
  }
}

TEST_F(Casts, LayersMasksAndTriggersDecideWhatIsHit) {
  Object& target = box("Target", {0, 0, 10});
  Object& trigger = box("Trigger", {0, 0, 5});
  trigger.getComponent<BoxCollider>()->isTrigger = true;
  struct Case {
    int layer;
    uint32_t mask;
    bool hits;
  } cases[] = {
      {0, physics::kDefaultMask, true},
      {5, physics::kDefaultMask, true},
      {5, ~physics::layerBit(5), false},
      {5, physics::layerBit(5), true},
      {physics::kIgnoreCastsLayer, physics::kDefaultMask, false},
      {physics::kIgnoreCastsLayer, physics::kAllLayers, true},
  };
  for (const Case& c : cases) {
    target.layer = c.layer;
    // A layer change takes effect when the collider joins again.
    target.setActive(false);
    target.setActive(true);
    RayHit ray, sphere;
    EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1}, ray, 100, c.mask), c.hits) << c.layer << " " << c.mask;
    EXPECT_EQ(physics.sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, sphere, 100, c.mask), c.hits) << c.layer;
    if (c.hits) {
      EXPECT_EQ(ray.object, &target) << "triggers are never hit";
      EXPECT_NEAR(ray.distance, 9.5f, 0.01f);
      EXPECT_NEAR(sphere.distance, 9.3f, 0.02f);
    }
  }
}

TEST_F(Casts, LengthLimitsTheCastAndInfinityReachesFar) {
  box("Far", {0, 0, 3000}, {10, 10, 1});
  RayHit hit;
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, 2000));
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 5}, hit));
  EXPECT_NEAR(hit.distance, 2999.5f, 0.05f);
  EXPECT_NEAR(glm::length(hit.normal - Vec3{0, 0, -1}), 0, 1e-3f);
  ASSERT_TRUE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit)) << "a long sweep goes in pieces";
  EXPECT_NEAR(hit.distance, 2999.0f, 0.05f);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, hit)) << "zero direction";
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, std::nanf("")));
  EXPECT_FALSE(physics.raycast({0, std::nanf(""), 0}, {0, 0, 1}, hit));
}

// A ray goes in pieces that double in length (8, 16, 32 m...); whatever
// piece its closest hit falls in, or straddles the end of (8 and 24 m), it
// is the hit found, and the nearer of two boxes in one piece wins. Each case
// has a lane of its own.
TEST_F(Casts, RaysFindTheClosestHitWhereverTheirPiecesEnd) {
  struct Lane {
    float front, depth;  // metres along the ray to the box, its length along it
  };
  const Lane lanes[] = {{0.3f, 0.2f}, {1.5f, 1}, {7.5f, 1}, {7.95f, 0.1f}, {23.9f, 0.3f}, {40, 1}, {700, 5}};
  for (size_t k = 0; k < std::size(lanes); ++k) {
    const float x = 10.0f * static_cast<float>(k);
    const Lane& l = lanes[k];
    box("Near", {x, 0, l.front + l.depth / 2}, {1, 1, l.depth});
    box("Behind", {x, 0, l.front + l.depth + 1}, {1, 1, 1});
    RayHit hit;
    ASSERT_TRUE(physics.raycast({x, 0, 0}, {0, 0, 1}, hit)) << l.front;
    EXPECT_EQ(hit.object->name(), "Near") << l.front;
    EXPECT_NEAR(hit.distance, l.front, 0.01f);
  }
}

TEST_F(Casts, SphereStartingInsideAColliderReportsItAtDistanceZero) {
  Object& crate = box("Crate", {0, 0, 0}, {2, 2, 2});
  RayHit hit;
  ASSERT_TRUE(physics.sphereCast({0.5f, 0, 0}, 0.3f, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.object, &crate);
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.point, (Vec3{0.5f, 0, 0}));
}

TEST_F(Casts, DisabledInactiveAndDestroyedCollidersLeaveCastsAtOnce) {
  Object& wall = box("Wall", {0, 0, 5}, {4, 4, 0.5f});
  RayHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.getComponent<BoxCollider>()->setEnabled(true);
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.setActive(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  wall.setActive(true);
  engine.destroy(&wall);
  steps(1);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(Casts, ColliderMovedByCodeIsFoundAtItsNewPlaceAfterAStep) {
  Object& door = box("Door", {0, 0, 5});
  door.transform().setPosition({20, 0, 5});
  RayHit hit;
  steps(1);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(physics.raycast({20, 0, 0}, {0, 0, 1}, hit));
  door.transform().setLocalScale({1, 1, 4});  // a rebuild, not just a move
  steps(1);
  ASSERT_TRUE(physics.raycast({20, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3, 0.01f);
}

// A memo answers as a fresh ray does, whatever comes onto the ray, leaves
// it, is moved off it or falls across it, and casts again only then.
TEST_F(Casts, AMemoAnswersAsAFreshRayWhileThingsComeGoMoveAndFall) {
  Object& far = box("Far", {0, 0, 30}, {4, 4, 0.5f});
  RayMemo memo;
  const auto same = [&](const char* when) {
    RayHit kept, fresh;
    const bool k = physics.raycast(memo, {0, 0, 0}, {0, 0, 1}, kept, 50);
    const bool f = physics.raycast({0, 0, 0}, {0, 0, 1}, fresh, 50);
    ASSERT_EQ(k, f) << when;
    if (!k) return;
    EXPECT_EQ(kept.collider, fresh.collider) << when;
    EXPECT_EQ(kept.distance, fresh.distance) << when;
  };
  same("first");
  const uint64_t first = memo.reuses();
  steps(3);
  same("still");
  EXPECT_EQ(memo.reuses(), first + 1) << "nothing moved: the answer is given again";

  Object& near = box("Near", {0, 0, 10}, {4, 4, 0.5f});
  same("a wall joins in front");
  Object& beside = box("Beside", {6, 0, 5});
  steps(1);
  same("a box joins beside the ray");
  EXPECT_EQ(memo.reuses(), first + 2) << "what joins off the ray changes nothing";
  near.transform().setPosition({0, 0, 20});
  steps(1);
  same("the hit moved back along the ray");
  near.getComponent<BoxCollider>()->setEnabled(false);
  same("the hit disabled");
  engine.destroy(&far);
  steps(1);
  same("the last wall destroyed");
  beside.transform().setPosition({0, 0, 8});
  steps(1);
  same("a box moved onto the ray");
  // A crate falls across the ray, lands on the ground and goes to sleep.
  flatGround(-1);
  engine.destroy(&beside);
  dynamicBox("Crate", {0, 3, 6}, {0.5f, 0.5f, 0.5f});
  for (int i = 0; i < 240; ++i) {
    steps(1);
    same("a crate falls");
  }
}

// The crowd stands on what never moves: the terrain, and a rock on it, but
// not a crate that has fallen there nor a box someone has carried there.
TEST_F(Casts, GroundUnderAnAgentIsTheTerrainOrAFixedColliderNeverABody) {
  ground([](float x, float z) { return 0.1f * x + 0.05f * z; }, 40, 41);
  box("Rock", {4, 0.5f, 4});
  Object& crate = dynamicBox("Crate", {-4, 0.6f, -4});
  Object& carried = box("Carried", {30, 0, 30});
  steps(1);
  carried.transform().setPosition({4, 0.5f, -4});
  steps(30);
  struct Case {
    const char* where;
    Vec3 at;
    float expected;
  } cases[] = {
      {"open ground", {-7.3f, 0, 2.9f}, 0.1f * -7.3f + 0.05f * 2.9f},
      {"on the rock", {4.2f, 1, 3.9f}, 1.0f},
      {"on the crate", {-4, 0, -4}, 0.1f * -4 + 0.05f * -4},
      {"on the carried box", {4, 0, -4}, 0.1f * 4 + 0.05f * -4},
  };
  for (const Case& c : cases) {
    const std::optional<float> y = groundHeight(physics, c.at, 1.5f, nullptr);
    ASSERT_TRUE(y) << c.where;
    EXPECT_NEAR(*y, c.expected, 0.01f) << c.where;
  }
  RayHit hit;
  ASSERT_TRUE(physics.raycast({-4, 3, -4}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &crate) << "other rays still meet bodies";
}

TEST_F(Casts, HitOnARigPartNamesThePartItsTagAndItsBody) {
  // A kinematic soldier: the root has the body, tagged children the shapes.
  Object& soldier = engine.createObject("Soldier");
  soldier.transform().setPosition({0, 0, 10});
  soldier.addComponent<RigidBody>().isKinematic = true;
  Object& torso = box("Torso", {0, 1, 10}, {0.6f, 0.8f, 0.3f}, &soldier);
  torso.tag = "Body";
  Object& head = engine.createObject("Head", &soldier);
  head.tag = "Head";
  head.transform().setLocalPosition({0, 1.7f, 0});
  head.addComponent<SphereCollider>().radius = 0.15f;
  head.layer = 13;

  RayHit hit;
  ASSERT_TRUE(physics.raycast({0, 1.7f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, &head);
  EXPECT_EQ(hit.collider, head.getComponent<SphereCollider>());
  EXPECT_EQ(hit.rigidbody, soldier.getComponent<RigidBody>());
  EXPECT_EQ(hit.transform, &head.transform());
  EXPECT_FALSE(physics.raycast({0, 1.7f, 0}, {0, 0, 1}, hit, 100, ~physics::layerBit(13)))
      << "a part's own layer filters it inside the compound";
  ASSERT_TRUE(physics.raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->tag, "Body");

  // The animated rig moves; casts follow after the step.
  soldier.transform().setPosition({3, 0, 10});
  head.transform().setLocalPosition({0, 1.5f, 0});
  steps(1);
  EXPECT_FALSE(physics.raycast({0, 1.7f, 0}, {0, 0, 1}, hit));
  ASSERT_TRUE(physics.raycast({3, 1.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, &head);
}

TEST_F(Casts, RaysThroughARigFindItsPartsNotTheGapsBetweenThem) {
  // Two parts a metre apart inside one body's box, and a wall behind them.
  Object& rig = engine.createObject("Rig");
  rig.transform().setPosition({0, 0, 10});
  rig.transform().setRotation(math::fromEuler({0, 30, 0}));
  rig.addComponent<RigidBody>().isKinematic = true;
  Object& low = box("Low", {0, 0.5f, 10}, {0.4f, 0.4f, 0.4f}, &rig);
  Object& high = box("High", {0, 2, 10}, {0.4f, 0.4f, 0.4f}, &rig);
  Object& wall = box("Wall", {0, 1, 20}, {10, 10, 1});
  steps(1);

  struct Ray {
    Vec3 from;
    const Object* hits;
    float distance;
  };
  const float corner = 0.2f * std::sqrt(2.0f) - 0.01f;  // across the turned box, just inside its corner
  for (const Ray& r : {Ray{{0, 0.5f, 0}, &low, 10 - 0.2f / std::cos(glm::radians(30.0f))},
                       Ray{{0, 1.25f, 0}, &wall, 19.5f},  // between the parts
                       Ray{{corner * std::cos(glm::radians(15.0f)), 2, 0}, &high, -1},
                       Ray{{0.5f, 2, 0}, &wall, 19.5f}}) {
    RayHit hit;
    ASSERT_TRUE(physics.raycast(r.from, {0, 0, 1}, hit)) << r.from.x << "," << r.from.y;
    EXPECT_EQ(hit.object, r.hits) << r.from.x << "," << r.from.y;
    if (r.distance > 0) {
      EXPECT_NEAR(hit.distance, r.distance, 0.01f);
    }
  }
  // From inside a part, ignoring the rig: the wall.
  RayHit hit;
  ASSERT_TRUE(physics.raycast({0, 0.5f, 10}, {0, 0, 1}, hit, physics::kInfinity, physics::kDefaultMask, &rig));
  EXPECT_EQ(hit.object, &wall);
}

}  // namespace
}  // namespace fo::test
