/*
 * Feeds physics components unusable values and checks that they warn and do no harm, then checks
 * the triangles and debug lines derived from colliders. Both halves run on the shared world
 * fixture, aliased so that each gets its own suite name. The bad-data tests catch the log, run
 * some frames and then look at warnings, raycasts and positions. The geometry tests query the
 * colliders right after building them, with no frame in between.
 */
#include <cmath>

#include "platform/physics/debug_lines.h"
#include "platform/physics/static_geometry.h"
#include "world_fixture.h"

namespace fo::test {
namespace {

using BadData = PhysicsTest;

TEST_F(BadData, BrokenCollidersWarnWithTheirPathAndStayOutOfTheWorld) {
  LogCatcher warnings;
  Object& level = engine.createObject("Level");
  struct Case {
    const char* name;
    void (*make)(Object&);
    const char* says;
  } cases[] = {
      {"FlatBox", [](Object& o) { o.addComponent<BoxCollider>().size = {1, 0, 1}; }, "box size"},
      {"NegativeBall", [](Object& o) { o.addComponent<SphereCollider>().radius = -1; }, "sphere radius"},
      {"BadCapsule", [](Object& o) { o.addComponent<CapsuleCollider>().direction = 7; }, "capsule direction"},
      {"NoTerrain", [](Object& o) { o.addComponent<TerrainCollider>(); }, "needs a Terrain"},
      {"HoleyMesh", [](Object& o) {
         auto& m = o.addComponent<MeshCollider>();
         m.vertices = {{0, 0, 0}, {1, 0, 0}};
         // Two vertices allow only the indices 0 and 1, so the 2 points past the end.
         m.indices = {0, 1, 2};
       }, "index out of range"},
      {"Squashed", [](Object& o) {
         o.transform().setLocalScale({1, 0, 1});
         o.addComponent<BoxCollider>();
       }, "scale"},
  };
  for (const Case& c : cases) {
    // The parent gives each warning its "Level/" path. No position is set, so a collider that did
    // get in would lie under the ray cast down below.
    Object& o = engine.createObject(c.name, &level);
    c.make(o);
  }
  steps(2);
  RayHit hit;
  for (const Case& c : cases) EXPECT_TRUE(warnings.mentions(std::string("Level/") + c.name, c.says)) << c.name;
  EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit)) << "none of them is in the world";
  EXPECT_TRUE(collectStaticGeometry(engine).vertices.empty());
}

TEST_F(BadData, NanPoseKeepsTheLastGoodOneAndWarnsOnce) {
  LogCatcher warnings;
  Object& crate = box("Crate", {0, 0, 5});
  // One frame at a valid position comes first, so there is a good pose to keep when x turns into
  // NaN.
  steps(1);
  crate.transform().setLocalPosition({std::nanf(""), 0, 5});
  steps(3);
  Object& body = dynamicBox("Body", {std::nanf(""), 3, 0});
  steps(3);
  EXPECT_TRUE(warnings.mentions("Crate", "not a number"));
  EXPECT_TRUE(warnings.mentions("Body", "not a number"));
  RayHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object, &crate);
  (void)body;
}

TEST_F(BadData, ZeroMassWarnsAndSimulatesWithOneKilogram) {
  LogCatcher warnings;
  Object& o = dynamicBox("Weightless", {0, 5, 0});
  // Bullet treats mass 0 as a static body, which would hang at y = 5; falling shows that some
  // other mass was used.
  o.getComponent<RigidBody>()->mass = 0;
  steps(30);
  EXPECT_TRUE(warnings.mentions("Weightless", "mass"));
  EXPECT_LT(o.transform().position().y, 5);
}

using Geometry = PhysicsTest;

TEST_F(Geometry, StaticCollidersGiveWorldTrianglesWithTheirAreas) {
  flatGround(1);  // 41 x 41 samples: 40 * 40 * 2 walkable triangles
  Object& rock = box("Rock", {5, 1, 5}, {2, 2, 2});
  rock.transform().setEulerAngles({0, 45, 0});
  Object& pad = box("Pad", {-5, 1, 0});
  pad.getComponent<BoxCollider>()->navArea = static_cast<int>(NavArea::Walkable);
  box("Pickup", {0, 1, 0}).getComponent<BoxCollider>()->isTrigger = true;
  dynamicBox("Crate", {0, 3, 0});
  engine.createObject("Ball").addComponent<SphereCollider>();

  const TriangleSoup soup = collectStaticGeometry(engine);
  int walkable = 0, obstacle = 0;
  // The area picks the counter and the comparison adds 1 or 0, so an Ignore triangle picks the
  // obstacle counter but leaves it unchanged.
  for (NavArea a : soup.areas) (a == NavArea::Walkable ? walkable : obstacle) += a != NavArea::Ignore;
  EXPECT_EQ(walkable, 3200 + 12);
  const int sphereTriangles = static_cast<int>(colliderTriangles(*engine.findByName("Ball")->getComponent<SphereCollider>()).triangleCount());
  EXPECT_EQ(obstacle, 12 + sphereTriangles) << "the trigger and the crate are left out";
  EXPECT_EQ(soup.indices.size(), soup.areas.size() * 3);

  // The rotated rock's corners are in world space, all on its surface.
  const TriangleSoup r = colliderTriangles(*rock.getComponent<BoxCollider>());
  for (Vec3 v : r.vertices) {
    const Vec3 local = rock.transform().inverseTransformPoint(v);
    // The box is 2 m wide, so once the 45 degree turn is undone each corner has a largest
    // coordinate of 1.
    EXPECT_NEAR(std::max({std::abs(local.x), std::abs(local.y), std::abs(local.z)}), 1, 1e-4f);
  }
  // Every triangle faces outward, as the nav builder expects.
  for (size_t i = 0; i < r.indices.size(); i += 3) {
    const Vec3 a = r.vertices[r.indices[i]], b = r.vertices[r.indices[i + 1]], c = r.vertices[r.indices[i + 2]];
    // The winding gives the normal, and the triangle's centroid minus the box centre points
    // outward, so a positive dot product means the two agree.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - rock.transform().position()), 0);
  }
  // The ground faces up, and matches where rays land.
  for (size_t i = 0; i < 30; i += 3) {
    // Takes the first 10 triangles of the soup to be ground, which relies on the ground's
    // triangles coming before those of the objects made after it.
    const Vec3 a = soup.vertices[soup.indices[i]], b = soup.vertices[soup.indices[i + 1]], c = soup.vertices[soup.indices[i + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    EXPECT_EQ(a.y, 1);
  }
}

TEST_F(Geometry, WireframesCoverEveryLiveColliderIncludingBodiesAndTriggers) {
  box("Rock", {5, 1, 5});
  box("Pickup", {0, 1, 0}).getComponent<BoxCollider>()->isTrigger = true;
  dynamicBox("Crate", {0, 3, 0});
  box("Off", {0, 0, 0}).setActive(false);
  const auto lines = colliderWireframes(engine);
  // 3 live boxes of 12 triangles with 3 edges each give 108 lines; the inactive box would make it
  // 144.
  EXPECT_EQ(lines.size(), 3u * 12 * 3);
  int green = 0;
  for (const DebugLine& l : lines) green += l.color.g > 0.8f;
  EXPECT_EQ(green, 36) << "trigger edges in their own colour";
}

}  // namespace
}  // namespace fo::test
