// The rays the first level casts most, on its shipped scene: the crowd's
// rays down to the ground, and the gun's aim kept while nothing moves onto it.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "e2e/game_fixture.h"
#include "game/enemies/enemy_ai_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/ground.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/terrain/terrain.h"

namespace game::test {
namespace {

bool under(const fo::Object* o, const fo::Object& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// A ray straight down meets the terrain in the cell it drops through; a ray
// a hair off the vertical goes through Bullet's own walk of the terrain.
// Both must meet the same thing at the same height: along the soldiers'
// patrols, across the open ground, on rocks and walls, at the terrain's edge
// and beside it.
TEST(LevelRays, RaysStraightDownMeetTheGroundWhereBulletsOwnWalkDoes) {
  Game g(1);
  g.start(1, 1);
  fo::Engine& e = g.engine();
  fo::PhysicsSystem& world = *fo::PhysicsSystem::of(e);
  const fo::Terrain* terrain = e.findComponent<fo::Terrain>();
  ASSERT_TRUE(terrain);
  const std::vector<EnemyAIManager*> soldiers = e.findComponents<EnemyAIManager>();
  ASSERT_FALSE(soldiers.empty());

  struct Point {
    std::string where;
    fo::Vec3 at;
    const fo::Object* ignore = nullptr;  // a soldier standing there looks past himself, as his snap does
  };
  std::vector<Point> points;
  for (const EnemyAIManager* s : soldiers) {
    points.push_back({"soldier " + s->object().path(), s->transform().position(), &s->object()});
    fo::Vec3 last = s->transform().position();
    for (const fo::ObjectRef& w : s->movementPoints) {
      if (!w) continue;
      const fo::Vec3 p = w->transform().position();
      for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) points.push_back({"patrol to " + w->path(), glm::mix(last, p, t)});
      last = p;
    }
  }
  const fo::Vec3 centre = terrain->transform().position();
  const float hx = terrain->sizeX * 0.5f, hz = terrain->sizeZ * 0.5f;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j)
      points.push_back({"open ground", centre + fo::Vec3{-hx + hx * 0.25f * i + 0.37f, 0, -hz + hz * 0.25f * j + 0.61f}});
  int rocks = 0;
  for (const fo::Collider* c : e.findComponents<fo::Collider>())
    if ((c->surface == "Stone" || c->surface == "Wood") && !c->isTrigger && rocks < 12) {
      points.push_back({"on " + c->object().path(), c->transform().position()});
      ++rocks;
    }
  for (float inside : {0.01f, 0.0f, -0.01f}) {
    const float x = hx - inside, z = hz - inside;
    points.push_back({"edge " + std::to_string(inside), centre + fo::Vec3{x, 0, 3.3f}});
    points.push_back({"edge " + std::to_string(inside), centre + fo::Vec3{-x, 0, -7.1f}});
    points.push_back({"corner " + std::to_string(inside), centre + fo::Vec3{x, 0, z}});
    points.push_back({"corner " + std::to_string(inside), centre + fo::Vec3{-x, 0, -z}});
  }
  points.push_back({"beside the terrain", centre + fo::Vec3{hx + 5, 0, 0}});

  const fo::Collider* ground = terrain->object().getComponent<fo::Collider>();
  int onTerrain = 0, onOther = 0;
  for (const Point& p : points) {
    const fo::Vec3 top{p.at.x, p.at.y + 40, p.at.z};
    fo::RayHit down, slanted;
    const uint32_t mask = fo::physics::kDefaultMask;
    const bool hitDown = world.raycast(top, {0, -1, 0}, down, 80, mask, p.ignore);
    const bool hitSlanted = world.raycast(top, glm::normalize(fo::Vec3{0, -1, 1e-6f}), slanted, 80, mask, p.ignore);
    ASSERT_EQ(hitDown, hitSlanted) << p.where;
    if (!hitDown) continue;
    EXPECT_EQ(down.collider, slanted.collider) << p.where;
    EXPECT_NEAR(down.point.y, slanted.point.y, 1e-3f) << p.where;
    // On a cell's diagonal the two triangles meeting there may each be the one.
    EXPECT_NEAR(down.normal.y, slanted.normal.y, 0.01f) << p.where;
    // The crowd's snap is the same ray cut short round the feet: on the
    // terrain it meets the same triangles, to the float.
    const bool onGround = down.collider == ground;
    const std::optional<float> snap = fo::groundHeight(world, {p.at.x, down.point.y + 0.2f, p.at.z}, 0.5f, p.ignore);
    if (down.normal.y > 0.75f) {
      ASSERT_TRUE(snap) << p.where;
      EXPECT_NEAR(*snap, down.point.y, onGround ? 1e-4f : 0.01f) << p.where;
    }
    (onGround ? onTerrain : onOther)++;
  }
  EXPECT_GT(onTerrain, 50);
  EXPECT_GT(onOther, 0) << "some points stand on rocks or walls";
}

// The aim of a player standing still is kept from step to step; a soldier
// walking into it is hit on the step he reaches it, as a fresh ray hits him.
TEST(LevelRays, AStillAimKeepsItsAnswerUntilASoldierWalksIntoIt) {
  Game g(1);
  g.start(1, 1);
  fo::Engine& e = g.engine();
  fo::PhysicsSystem& world = *fo::PhysicsSystem::of(e);
  // A soldier on his patrol, and where he is heading.
  EnemyAIManager* walker = nullptr;
  fo::Vec3 heading{0, 0, 0};
  for (int tries = 0; tries < 5 && !walker; ++tries) {
    std::vector<fo::Vec3> before;
    const std::vector<EnemyAIManager*> soldiers = e.findComponents<EnemyAIManager>();
    for (const EnemyAIManager* s : soldiers) before.push_back(s->transform().position());
    g.seconds(0.25f);
    for (size_t i = 0; i < soldiers.size() && !walker; ++i) {
      fo::Vec3 step = soldiers[i]->transform().position() - before[i];
      step.y = 0;
      if (glm::length(step) > 0.1f) {
        walker = soldiers[i];
        heading = glm::normalize(step);
      }
    }
  }
  ASSERT_TRUE(walker) << "no soldier walks in level 1";
  // A still aim across his way two metres ahead of him, at his chest.
  const fo::Vec3 cross = walker->transform().position() + heading * 2.0f + fo::Vec3{0, 1.2f, 0};
  const fo::Vec3 side{heading.z, 0, -heading.x};
  const fo::Vec3 origin = cross + side * 6.0f, direction = -side;

  fo::RayMemo memo;
  bool hitHim = false;
  uint64_t reusedBefore = 0;
  for (int frame = 0; frame < 240 && !hitHim; ++frame) {
    g.seconds(kDt);
    fo::RayHit kept, fresh;
    const bool k = world.raycast(memo, origin, direction, kept, 12);
    const bool f = world.raycast(origin, direction, fresh, 12);
    ASSERT_EQ(k, f) << "frame " << frame;
    if (k) {
      ASSERT_EQ(kept.collider, fresh.collider) << "frame " << frame;
      ASSERT_EQ(kept.distance, fresh.distance) << "frame " << frame;
      ASSERT_EQ(kept.point, fresh.point) << "frame " << frame;
      hitHim = under(kept.object, walker->object());
    }
    if (!hitHim) reusedBefore = memo.reuses();
  }
  EXPECT_TRUE(hitHim) << "the soldier walked across the aim";
  EXPECT_GT(reusedBefore, 10u) << "the aim was kept while he was on his way";
}

// Each soldier's sight answer is the one his ray gives, though a look whose
// sight line passes clear of a player he does not see casts nothing:
// whenever a fresh ray from his eye has met the player, or only something
// else, for longer than a sight period, his answer says the same. The player
// stands at the start of level 1 while the soldiers come to him.
TEST(LevelRays, EverySoldierSeesThePlayerJustWhileHisSightRayMeetsHim) {
  Game g(1);
  g.start(1, 1);
  fo::Engine& e = g.engine();
  fo::PhysicsSystem& world = *fo::PhysicsSystem::of(e);
  const int period = static_cast<int>(std::ceil(EnemyAIManager::kSightPeriod / kDt)) + 2;  // frames
  struct Run {
    int onPlayer = 0, onOther = 0;  // frames in a row a fresh ray met that
  };
  std::map<uint64_t, Run> runs;  // by soldier handle: a new soldier starts afresh
  int seen = 0, unseen = 0;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    e.frame(kDt);
    for (const EnemyAIManager* s : e.findComponents<EnemyAIManager>()) {
      const fo::Object* eye = s->pointOut.get();
      if (s->isDead || !eye) continue;
      fo::RayHit h;
      const bool met = world.raycast(eye->transform().position(), eye->transform().forward(), h,
                                     fo::physics::kInfinity, fo::physics::kDefaultMask, &s->object());
      const bool onPlayer = met && h.object->compareTag("Player");
      Run& r = runs[static_cast<uint64_t>(s->handle().generation) << 32 | s->handle().index];
      r.onPlayer = onPlayer ? r.onPlayer + 1 : 0;
      r.onOther = met && !onPlayer ? r.onOther + 1 : 0;
      if (r.onPlayer > period) {
        ++seen;
        EXPECT_TRUE(s->playerVisible()) << s->object().path() << " at frame " << frame;
      }
      if (r.onOther > period) {
        ++unseen;
        EXPECT_FALSE(s->playerVisible()) << s->object().path() << " at frame " << frame;
      }
    }
  }
  EXPECT_GT(seen, 0) << "no soldier had the player in his sight line";
  EXPECT_GT(unseen, 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The soldiers' hit regions are kinematic bodies, asleep in the physics
// world whenever they stand still and woken when they move: a ray at each
// region finds that soldier every frame, wherever the frame left him.
TEST(LevelRays, EverySoldiersHitRegionsAreFoundWhereTheFrameLeftThem) {
  Game g(1);
  g.start(1, 1);
  fo::Engine& e = g.engine();
  fo::PhysicsSystem& world = *fo::PhysicsSystem::of(e);
  struct Region {
    const fo::Collider* collider;
    const fo::Object* soldier;
  };
  std::vector<Region> regions;
  for (const EnemyAIManager* s : e.findComponents<EnemyAIManager>())
    for (const fo::Collider* c : s->object().getComponentsInChildren<fo::Collider>())
      if (c->isActiveAndEnabled() && !c->isTrigger && c->attachedRigidBody() && c->attachedRigidBody()->isKinematic)
        regions.push_back({c, &s->object()});
  ASSERT_FALSE(regions.empty());
  for (int frame = 0; frame < 180; ++frame) {
    g.seconds(kDt);
    world.syncTransforms();  // the regions as the frame left them, not as the last step found them
    for (const Region& r : regions) {
      const fo::Vec3 at = r.collider->transform().transformPoint(r.collider->center);
      // From above through its centre, meeting only its layer, so cover
      // beside the soldier does not stand in the way.
      fo::RayHit hit;
      const uint32_t itsLayer = fo::physics::layerBit(r.collider->object().layer);
      ASSERT_TRUE(world.raycast(at + fo::Vec3{0, 3, 0}, {0, -1, 0}, hit, 3.5f, itsLayer))
          << "frame " << frame << ": " << r.collider->object().path();
      EXPECT_TRUE(under(hit.object, *r.soldier)) << "frame " << frame << ": " << hit.object->path();
    }
  }
}

}  // namespace
}  // namespace game::test
