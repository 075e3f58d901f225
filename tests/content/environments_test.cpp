// The seven outdoor environments (content/templates/env_<name>_art.json and
// _sky.json, made by tools/make_environments.py), each seen through its
// preview scene: the rules the level scenes and the enemies rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/modules.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/terrain/terrain.h"

namespace fo::test {
namespace {

// A name does double duty here: scenePath() builds a file name from it and gtest uses it as a
// test-name suffix, so it must stay unique and hold nothing but letters, digits and underscores.
constexpr std::array<const char*, 7> kPlaces = {"green_valley",   "desert_outpost",    "snowy_pass", "forest_camp",
                                                "sniper_ridge",   "riverside_village", "dusk_quarry"};
constexpr float kCentreClear = 10;   // metres around the player start with no collider but the terrain
constexpr float kOnGround = 0.5f;    // metres a spawn slot or waypoint may sit off the terrain
constexpr float kSlotSpacing = 10;   // metres between any two spawn slots

std::string scenePath(const std::string& place) {
  return std::string(FO_CONTENT_DIR) + "/scenes/preview_" + place + ".json";
}

// Starts inside out, with lo above hi, so the first point added sets both corners. A box that got
// no point stays inverted, which PropsNeitherFloatNorSink uses to spot a prop without a collider.
struct Box3 {
  Vec3 lo{1e30f}, hi{-1e30f};
  void add(Vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// The world-space bounds of a collider's shape (terrain has none here).
Box3 worldBounds(const Collider& c) {
  const ShapeDesc d = c.shape();
  const Transform& t = c.object().transform();
  const Vec3 s = glm::abs(t.lossyScale());
  Box3 b;
  switch (d.kind) {
    case ShapeDesc::Box:
      // The three low bits of i pick the sign on x, y and z: i = 5 gives (0.5, -0.5, 0.5). All
      // eight corners are needed because a rotated box can have its extremes at any of them.
      for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        b.add(t.transformPoint(c.center + corner * d.size));
      }
      break;
    case ShapeDesc::Sphere:
    case ShapeDesc::Capsule: {
      // A ball around the whole shape whatever its rotation: radius 0.5 and height 2 at scale 1
      // give r = 1. An upright capsule therefore counts as wider than it is, which makes the
      // clear-centre check stricter.
      const float r = std::max(d.radius, 0.5f * d.height) * std::max({s.x, s.y, s.z});
      const Vec3 at = t.transformPoint(c.center);
      b.add(at - Vec3(r));
      b.add(at + Vec3(r));
      break;
    }
    case ShapeDesc::Mesh:
      for (Vec3 v : *d.vertices) b.add(t.transformPoint(v));
      break;
    case ShapeDesc::Heightfield:
      break;
  }
  return b;
}

// True when `p` lies inside a box collider (in its own rotated frame) grown by `margin`.
bool insideBox(const Collider& c, Vec3 p, float margin) {
  const ShapeDesc d = c.shape();
  if (d.kind != ShapeDesc::Box) return false;
  const Transform& t = c.object().transform();
  // The inverse transform divides by the scale, so the offset is multiplied back below to put it
  // and the margin in metres. With size 2, scale 3 and margin 0.5 the half extent is 3.5; a point
  // 3.3 m from the centre has local offset 1.1, scaled back to 3.3, and is inside.
  const Vec3 local = t.inverseTransformPoint(p) - c.center;
  const Vec3 half = 0.5f * d.size * glm::abs(t.lossyScale()) + Vec3(margin);
  const Vec3 scaled = local * glm::abs(t.lossyScale());
  return std::abs(scaled.x) < half.x && std::abs(scaled.y) < half.y && std::abs(scaled.z) < half.z;
}

float horizontalDistanceFromOrigin(const Box3& b) {
  // The gap on one axis is lo when the box lies on the positive side, -hi on the negative side and
  // 0 when it spans the origin. A box over x 6..9 and z -10..-8 gives 6 and 8, so 10 m, which just
  // passes kCentreClear.
  const float dx = std::max({b.lo.x, -b.hi.x, 0.0f});
  const float dz = std::max({b.lo.z, -b.hi.z, 0.0f});
  return std::hypot(dx, dz);
}

// One preview scene loaded headless, with its playable terrain (the one
// with a collider) and the art template's root.
class Environment : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    app::registerAllComponents();
    engine_ = std::make_unique<Engine>();
    engine_->scenes().setContentDir(FO_CONTENT_DIR);
    // Errors are kept rather than asserted, so LoadsAndValidatesCleanly reports them. ground_ and
    // art_ stay null when nothing matches, and a test that uses them directly must assert them
    // first.
    errors_ = engine_->scenes().loadSceneFileNow(scenePath(GetParam()));
    for (Terrain* t : engine_->findComponents<Terrain>(true))
      if (t->object().getComponent<Collider>()) ground_ = t;
    for (Object* r : engine_->roots())
      if (r->find("SpawnPoints")) art_ = r;
  }

  std::vector<Collider*> propColliders() const {
    std::vector<Collider*> out;
    for (Collider* c : engine_->findComponents<Collider>(true))
      if (c->shape().kind != ShapeDesc::Heightfield) out.push_back(c);
    return out;
  }

  std::vector<Object*> markers() const {
    std::vector<Object*> out;
    for (int i = 0; i < 8; ++i) {
      for (const std::string& path : {"SpawnPoints/Slot" + std::to_string(i), "Waypoints/WP" + std::to_string(i)}) {
        Object* o = art_ ? art_->find(path) : nullptr;
        // A missing marker fails the test here but is left out of the result, so callers get no
        // null pointers. ASSERT_NE would not compile in a function that returns a value.
        EXPECT_NE(o, nullptr) << GetParam() << ": no " << path;
        if (o) out.push_back(o);
      }
    }
    return out;
  }

  std::unique_ptr<Engine> engine_;
  std::vector<LoadError> errors_;
  Terrain* ground_ = nullptr;
  Object* art_ = nullptr;
};

TEST_P(Environment, LoadsAndValidatesCleanly) {
  for (const LoadError& e : errors_) ADD_FAILURE() << e.text();
  for (const LoadError& e : validateFile(FO_CONTENT_DIR, scenePath(GetParam()), false)) ADD_FAILURE() << e.text();
  ASSERT_NE(art_, nullptr) << "no art template root with SpawnPoints";
  ASSERT_NE(ground_, nullptr) << "no terrain with a collider";
  EXPECT_EQ(ground_->object().tag, "Environment");
  bool sun = false;
  for (Light* l : engine_->findComponents<Light>()) sun = sun || l->type == LightType::Directional;
  EXPECT_TRUE(sun) << "the sky template brings a directional light";
}

TEST_P(Environment, EveryColliderIsWorldGeometryTaggedEnvironment) {
  for (Collider* c : engine_->findComponents<Collider>(true))
    EXPECT_EQ(c->object().tag, "Environment") << c->object().path();
}

TEST_P(Environment, NothingButTheTerrainNearThePlayerStart) {
  ASSERT_NE(ground_, nullptr);
  for (Collider* c : propColliders()) {
    // Measured to the nearest edge of the bounds, not to the object's centre, so a long wall
    // centred far away still fails if one end reaches in.
    const float d = horizontalDistanceFromOrigin(worldBounds(*c));
    EXPECT_GE(d, kCentreClear) << c->object().path() << " reaches " << d << " m from the start";
  }
  // The start itself is flat.
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(8, 0, 0), Vec3(-6, 0, 6), Vec3(0, 0, -8)})
    EXPECT_NEAR(ground_->worldHeightAt(p), ground_->worldHeightAt(Vec3(0)), 0.05f) << p.x << "," << p.z;
}

TEST_P(Environment, SpawnSlotsAndWaypointsStandOnOpenGroundInsideTheBounds) {
  ASSERT_NE(ground_, nullptr);
  ASSERT_NE(art_, nullptr);
  Object* north = art_->find("Bounds/North");
  Object* east = art_->find("Bounds/East");
  ASSERT_TRUE(north && east) << "Bounds/North and Bounds/East";
  // North and East stand for all four sides: the checks below take absolute coordinates, so they
  // rely on bounds that are symmetric about the origin.
  const float bz = north->transform().position().z, bx = east->transform().position().x;
  const std::vector<Collider*> props = propColliders();
  for (Object* m : markers()) {
    const Vec3 p = m->transform().position();
    EXPECT_NEAR(p.y, ground_->worldHeightAt(p), kOnGround) << m->path();
    EXPECT_LT(std::abs(p.x), bx - 1) << m->path() << " is outside the bounds";
    EXPECT_LT(std::abs(p.z), bz - 1) << m->path() << " is outside the bounds";
    // The probe sits 0.9 m above the marker, and the box is grown by half a metre, so a marker
    // that merely hugs a wall fails as well. Shapes other than boxes are not tested, since
    // insideBox() answers false for them.
    for (Collider* c : props)
      EXPECT_FALSE(insideBox(*c, p + Vec3(0, 0.9f, 0), 0.5f)) << m->path() << " is inside " << c->object().path();
  }
  for (int i = 0; i < 8; ++i)
    for (int j = i + 1; j < 8; ++j) {
      Object* a = art_->find("SpawnPoints/Slot" + std::to_string(i));
      Object* b = art_->find("SpawnPoints/Slot" + std::to_string(j));
      // markers() has already reported a missing slot, so the pair is just skipped.
      if (!a || !b) continue;
      EXPECT_GE(glm::distance(a->transform().position(), b->transform().position()), kSlotSpacing)
          << "Slot" << i << " and Slot" << j << " crowd together";
    }
}

// Every prop stands on the ground: its colliders reach down to the terrain
// and rise above it (a terrain edit without a regenerated layout breaks this).
TEST_P(Environment, PropsNeitherFloatNorSink) {
  ASSERT_NE(ground_, nullptr);
  ASSERT_NE(art_, nullptr);
  Object* props = art_->find("Props");
  ASSERT_NE(props, nullptr);
  // The layout is two levels deep, groups and then props. A collider may sit anywhere below its
  // prop, and all of them are merged into one box.
  for (Object* group : props->children()) {
    for (Object* prop : group->children()) {
      Box3 b;
      for (Collider* c : prop->getComponentsInChildren<Collider>(true)) {
        const Box3 cb = worldBounds(*c);
        b.add(cb.lo);
        b.add(cb.hi);
      }
      // With no collider the box is still inverted, 1e30 against -1e30, and fails here before the
      // height checks could mislead.
      ASSERT_LT(b.lo.y, b.hi.y) << prop->path() << " has no collider";
      // One height, taken under the prop's origin, stands for the whole footprint. With ground at
      // 2.0 the lowest point may be at most 2.15 and the top must reach 2.2.
      const float ground = ground_->worldHeightAt(prop->transform().position());
      EXPECT_LE(b.lo.y, ground + 0.15f) << prop->path() << " floats";
      EXPECT_GE(b.hi.y, ground + 0.2f) << prop->path() << " is buried";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, Environment, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<const char*>& place) { return std::string(place.param); });

// Seven places, seven lands: no two share a terrain seed, a palette or a sky.
TEST(Environments, AreSevenDifferentPlaces) {
  app::registerAllComponents();
  std::set<int> seeds;
  std::set<std::tuple<float, float, float, float, float, float>> palettes;
  std::set<std::tuple<float, float, float>> skies;
  for (const char* place : kPlaces) {
    // A fresh engine for each place, so the searches below cannot find the terrain or camera of
    // the one before.
    Engine engine;
    engine.scenes().setContentDir(FO_CONTENT_DIR);
    ASSERT_TRUE(engine.scenes().loadSceneFileNow(scenePath(place)).empty()) << place;
    const Terrain* ground = nullptr;
    for (Terrain* t : engine.findComponents<Terrain>(true))
      if (t->object().getComponent<Collider>()) ground = t;
    const Camera* camera = engine.findComponent<Camera>();
    ASSERT_TRUE(ground && camera) << place;
    // The sets drop exact duplicates: two places with the same seed would leave six entries and
    // fail the count below. Palettes and skies count as different as soon as one colour component
    // differs.
    seeds.insert(ground->seed);
    palettes.insert({ground->lowColor.r, ground->lowColor.g, ground->lowColor.b, ground->highColor.r,
                     ground->highColor.g, ground->highColor.b});
    skies.insert({camera->skyHorizon.r, camera->skyHorizon.g, camera->skyHorizon.b});
  }
  EXPECT_EQ(seeds.size(), kPlaces.size());
  EXPECT_EQ(palettes.size(), kPlaces.size());
  EXPECT_EQ(skies.size(), kPlaces.size());
}

}  // namespace
}  // namespace fo::test
