// The same level-sized world built twice, through our layer and straight in
// Bullet, and the same casts and steps run on both. Compare each *Ours with
// its *Raw twin: ns per item and items per second.
//
// World: a 512 m heightfield, 200 static boxes, 60 kinematic soldier rigs
// (a compound of six tagged parts each), 50 dynamic crates. The steps'
// awake_crates counters say both worlds timed the same state of the crates.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain_collider.h"
#include "platform/terrain/terrain.h"

namespace {

using namespace fo;

// One Layout, made from a fixed seed, supplies the terrain heights, placements and rays for both
// worlds, so a difference in time comes from the code path and not from the scene. OurWorld builds
// it from engine objects and components, RawWorld from Bullet objects it owns itself. Each
// benchmark makes its own world before its timed loop, then casts or steps in it. The hit% and
// awake_crates counters are the check that twins did equal work: if they drift apart, the times
// can't be compared.
constexpr int kRays = 10000, kSpheres = 1000;
constexpr float kSize = 512;
// Samples per side, so 256 cells of 512 / 256 = 2 m each.
constexpr int kResolution = 257;

struct Part {
  int kind;  // 0 box, 1 sphere, 2 capsule
  // What size holds depends on kind: a box's full edge lengths, a sphere's radius in x, or a
  // capsule's radius in x and its whole height, caps included, in y.
  Vec3 at, size;
};
const std::vector<Part>& soldierParts() {
  static const std::vector<Part> parts = {
      {0, {0, 1.2f, 0}, {0.5f, 0.7f, 0.3f}},  {1, {0, 1.75f, 0}, {0.15f, 0, 0}},
      {2, {-0.35f, 1.2f, 0}, {0.08f, 0.6f, 0}}, {2, {0.35f, 1.2f, 0}, {0.08f, 0.6f, 0}},
      {2, {-0.12f, 0.45f, 0}, {0.1f, 0.9f, 0}}, {2, {0.12f, 0.45f, 0}, {0.1f, 0.9f, 0}},
  };
  return parts;
}

// Where things go, shared by both worlds.
struct Layout {
  std::vector<float> heights;
  std::vector<Vec3> boxes, boxSizes, soldiers, crates;
  std::vector<Vec3> rayFrom, rayDir;
  Layout() {
    // Everything below draws from this one sequence, so adding, removing or reordering a draw
    // moves all that comes after it and makes timings incomparable with earlier runs.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    heights.resize(static_cast<size_t>(kResolution) * kResolution);
    for (int z = 0; z < kResolution; ++z)
      for (int x = 0; x < kResolution; ++x)
        heights[static_cast<size_t>(z) * kResolution + x] = 6 * std::sin(x * 0.07f) * std::cos(z * 0.05f);
    // The braces matter: they fix the draws to run left to right, x before z, which a plain
    // function call would leave to the compiler.
    auto spot = [&](float y) { return Vec3{u(rng) * 200, y, u(rng) * 200}; };
    // Edges come out at 1 to 3 m across and 3 to 5 m tall.
    for (int i = 0; i < 200; ++i) boxes.push_back(spot(8)), boxSizes.push_back({2 + u(rng), 4 + u(rng), 2 + u(rng)});
    for (int i = 0; i < 60; ++i) soldiers.push_back(spot(7));
    // Height 12 is well above the terrain's highest possible point, 6, so the crates start in the
    // air and fall.
    for (int i = 0; i < 50; ++i) crates.push_back(spot(12));
    for (int i = 0; i < kRays; ++i) {
      rayFrom.push_back(spot(10));
      // The y part runs from -0.05 (draw of -1) to -0.65 (draw of 1), so each ray slopes downward
      // and the vector given to normalize can't be zero.
      rayDir.push_back(glm::normalize(Vec3{u(rng), -0.05f - 0.3f * (u(rng) + 1), u(rng)}));
    }
  }
};
const Layout& layout() {
  static const Layout l;
  return l;
}

// ------------------------------------------------------------------ ours

struct OurWorld {
  // Declared before physics, which is constructed from it and must be destroyed first.
  Engine engine;
  PhysicsSystem physics{engine};
  std::vector<Object*> soldiers;
  std::vector<const RigidBody*> crates;
  OurWorld() {
    log::setQuiet(true);
    const Layout& l = layout();
    Object& ground = engine.createObject("Ground");
    Terrain& t = ground.addComponent<Terrain>();
    t.sizeX = t.sizeZ = kSize;
    t.setSamples(kResolution, l.heights);
    ground.addComponent<TerrainCollider>();
    for (size_t i = 0; i < l.boxes.size(); ++i) {
      Object& o = engine.createObject("Box");
      o.transform().setPosition(l.boxes[i]);
      o.addComponent<BoxCollider>().size = l.boxSizes[i];
    }
    for (Vec3 at : l.soldiers) {
      Object& s = engine.createObject("Soldier");
      s.transform().setPosition(at);
      s.addComponent<RigidBody>().isKinematic = true;
      for (const Part& p : soldierParts()) {
        Object& part = engine.createObject("Part", &s);
        // Local to the soldier, so moving the parent carries all six parts along; BM_StepOurs sets
        // only the parent's position.
        part.transform().setLocalPosition(p.at);
        part.layer = 13;
        if (p.kind == 0) part.addComponent<BoxCollider>().size = p.size;
        if (p.kind == 1) part.addComponent<SphereCollider>().radius = p.size.x;
        if (p.kind == 2) {
          auto& c = part.addComponent<CapsuleCollider>();
          c.radius = p.size.x;
          c.height = p.size.y;
        }
      }
      soldiers.push_back(&s);
    }
    for (Vec3 at : l.crates) {
      Object& o = engine.createObject("Crate");
      o.transform().setPosition(at);
      // The crate's size and mass are left at the components' defaults, while RawWorld spells out
      // a 1 m cube of mass 1. A change on one side has to be made on the other as well.
      o.addComponent<BoxCollider>();
      crates.push_back(&o.addComponent<RigidBody>());
    }
    // RawWorld's constructor ends with the same single step, so the casts in both worlds start
    // from the same moment of the simulation.
    physics.step(1.0f / 60);
  }
};

// ------------------------------------------------------------------ raw

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }

// Member order matters here. The world is constructed from pointers to the four Bullet parts above
// it, so they have to come first and outlive it. The shapes, objects and motion states come after
// it and are destroyed before it, which is why the destructor empties the world. The soldiers and
// crates vectors only point at bodies that objects owns.
struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btMotionState>> motions;
  std::vector<btRigidBody*> soldiers;
  std::vector<btRigidBody*> crates;
  std::vector<float> heights;

  template <class S, class... A>
  S* shape(A&&... a) {
    // The vector may reallocate as it grows, but that moves only the owning pointers; the shapes
    // stay put, so addresses already given to Bullet remain valid.
    shapes.push_back(std::make_unique<S>(std::forward<A>(a)...));
    return static_cast<S*>(shapes.back().get());
  }
  btRigidBody* body(float mass, btCollisionShape* s, Vec3 at) {
    motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), bt(at))));
    btVector3 inertia(0, 0, 0);
    // A mass of 0 tells Bullet the body isn't dynamic, and its inertia then stays zero. Without
    // this call a crate with mass would not turn when struck.
    if (mass > 0) s->calculateLocalInertia(mass, inertia);
    auto* b = new btRigidBody(mass, motions.back().get(), s, inertia);
    objects.emplace_back(b);
    return b;
  }

  RawWorld() {
    // Set up as our layer sets Bullet up: what never moves sleeps, and only
    // what is awake is re-bounded each step.
    world.setForceUpdateAllAabbs(false);
    const Layout& l = layout();
    // Bullet's heightfield keeps the pointer it is given and does not copy the samples, so this
    // vector must live as long as the shape and not be resized.
    heights = l.heights;
    // Bullet centres a heightfield on the middle of its lowest and highest values. The samples are
    // 6 times a sine times a cosine, so -6 to 6 bounds them, the middle is 0, and the ground needs
    // no vertical offset.
    auto* hf = shape<btHeightfieldTerrainShape>(kResolution, kResolution, heights.data(), 1.0f, -6.0f, 6.0f, 1,
                                                PHY_FLOAT, false);
    // The shape is built with one unit between samples; 512 / 256 stretches that to 2 m along x
    // and z and leaves the heights as they are.
    hf->setLocalScaling({kSize / (kResolution - 1), 1, kSize / (kResolution - 1)});
    hf->buildAccelerator();
    auto* ground = new btCollisionObject();
    ground->setCollisionShape(hf);
    ground->setActivationState(ISLAND_SLEEPING);
    objects.emplace_back(ground);
    world.addCollisionObject(ground, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (size_t i = 0; i < l.boxes.size(); ++i) {
      auto* o = new btCollisionObject();
      o->setCollisionShape(shape<btBoxShape>(bt(l.boxSizes[i] * 0.5f)));
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(l.boxes[i])));
      o->setActivationState(ISLAND_SLEEPING);
      objects.emplace_back(o);
      world.addCollisionObject(o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    for (Vec3 at : l.soldiers) {
      auto* rig = shape<btCompoundShape>(false);  // six parts: no tree, as in our layer
      for (const Part& p : soldierParts()) {
        // Bullet takes half extents for a box and, for a capsule, only the length between the
        // caps' centres. An arm of height 0.6 and radius 0.08 therefore gets 0.6 - 0.16 = 0.44.
        btCollisionShape* s = p.kind == 0 ? static_cast<btCollisionShape*>(shape<btBoxShape>(bt(p.size * 0.5f)))
                              : p.kind == 1 ? static_cast<btCollisionShape*>(shape<btSphereShape>(p.size.x))
                                            : shape<btCapsuleShape>(p.size.x, p.size.y - 2 * p.size.x);
        rig->addChildShape(btTransform(btQuaternion::getIdentity(), bt(p.at)), s);
      }
      btRigidBody* b = body(0, rig, at);
      // Mass 0 alone would make the rig static. With this flag Bullet reads its pose from the
      // motion state at each step, which is how BM_StepRaw moves it.
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // A rig that fell asleep would no longer have its motion state read, so sleep is ruled out.
      b->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(b, btBroadphaseProxy::KinematicFilter,
                         btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
      soldiers.push_back(b);
    }
    // One shape serves all 50 crates, as they are the same size.
    btCollisionShape* crate = shape<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    for (Vec3 at : l.crates) {
      crates.push_back(body(1, crate, at));
      world.addRigidBody(crates.back());
    }
    // Zero substeps makes Bullet take exactly one step of the time passed, with no accumulating or
    // interpolating, so one call is one step.
    world.stepSimulation(1.0f / 60, 0, 1.0f / 60);
  }
  ~RawWorld() {
    // Bullet's world still visits the objects it holds when it is destroyed, and by then the
    // vectors below it have freed them, so they are taken out here. Going from the end keeps the
    // index valid while the array shrinks.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
};

// ------------------------------------------------------------------ casts

void BM_RaycastOurs(benchmark::State& state) {
  OurWorld w;
  const Layout& l = layout();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; ++i) {
      RayHit hit;
      hits += w.physics.raycast(l.rayFrom[i], l.rayDir[i], hit, 500);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  // Averaged over all casts of all iterations; it should agree with the figure from BM_RaycastRaw.
  state.counters["hit%"] = 100.0 * hits / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_RaycastOurs)->Unit(benchmark::kMillisecond);

void BM_RaycastRaw(benchmark::State& state) {
  RawWorld w;
  const Layout& l = layout();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; ++i) {
      // Bullet takes two end points where our raycast takes a direction and a length. The
      // direction is a unit vector, so times 500 gives the same 500 m reach.
      const btVector3 from = bt(l.rayFrom[i]), to = bt(l.rayFrom[i] + l.rayDir[i] * 500.0f);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      w.world.rayTest(from, to, cb);
      hits += cb.hasHit();
    }
  }
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hit%"] = 100.0 * hits / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_RaycastRaw)->Unit(benchmark::kMillisecond);

constexpr float kSphereRadius = 0.3f, kSphereLength = 100;

void BM_SphereCastOurs(benchmark::State& state) {
  OurWorld w;
  const Layout& l = layout();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSpheres; ++i) {
      RayHit hit;
      hits += w.physics.sphereCast(l.rayFrom[i], kSphereRadius, l.rayDir[i], hit, kSphereLength);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSpheres);
  state.counters["hit%"] = 100.0 * hits / (static_cast<double>(state.iterations()) * kSpheres);
}
BENCHMARK(BM_SphereCastOurs)->Unit(benchmark::kMillisecond);

// The same work in plain Bullet: an overlap test at the start, then the
// sweep in 10 m pieces, with Bullet's stock callbacks.
struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    // Bullet can also report pairs that are close but not touching, with a positive distance. Only
    // zero or less counts as overlap.
    found = found || cp.getDistance() <= 0;
    return 0;
  }
};

void BM_SphereCastRaw(benchmark::State& state) {
  RawWorld w;
  const Layout& l = layout();
  btSphereShape sphere(kSphereRadius);
  btCollisionObject probe;
  // The probe is never added to the world; contactTest only borrows its shape and transform.
  probe.setCollisionShape(&sphere);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSpheres; ++i) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(l.rayFrom[i])));
      AnyContact overlap;
      w.world.contactTest(&probe, overlap);
      // A sphere that starts inside something counts as one hit and needs no sweep.
      if (overlap.found) {
        ++hits;
        continue;
      }
      // Pieces start at 0, 10 and so on up to 90 m, and run from near to far, so the first piece
      // that hits holds the nearest hit and the rest can be skipped. An obstacle 34 m away is
      // found by the fourth piece, from 30 to 40 m. Short pieces also keep the bounding box of
      // each sweep small, and with it the number of terrain triangles to test.
      for (float done = 0; done < kSphereLength; done += 10) {
        const btVector3 from = bt(l.rayFrom[i] + l.rayDir[i] * done), to = bt(l.rayFrom[i] + l.rayDir[i] * (done + 10));
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        w.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), cb);
        if (cb.hasHit()) {
          ++hits;
          break;
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kSpheres);
  state.counters["hit%"] = 100.0 * hits / (static_cast<double>(state.iterations()) * kSpheres);
}
BENCHMARK(BM_SphereCastRaw)->Unit(benchmark::kMillisecond);

// For scale: one unbroken 100 m sweep per cast, as Bullet is usually called.
void BM_SphereCastRawUnbroken(benchmark::State& state) {
  RawWorld w;
  const Layout& l = layout();
  btSphereShape sphere(kSphereRadius);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSpheres; ++i) {
      // There is no overlap test before this sweep, so hit% need not match the other two sphere
      // casts exactly.
      const btVector3 from = bt(l.rayFrom[i]), to = bt(l.rayFrom[i] + l.rayDir[i] * kSphereLength);
      btCollisionWorld::ClosestConvexResultCallback cb(from, to);
      w.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb);
      hits += cb.hasHit();
    }
  }
  state.SetItemsProcessed(state.iterations() * kSpheres);
  state.counters["hit%"] = 100.0 * hits / (static_cast<double>(state.iterations()) * kSpheres);
}
BENCHMARK(BM_SphereCastRawUnbroken)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ step

// The crates fall for the first seconds and then sleep, and a step while
// they fall costs some ten times one after: both worlds let them come to
// rest first, so the timed steps are alike however many the library runs.
constexpr int kSettleSteps = 600;  // 10 s

// One 1/60 s step with every soldier rig animated (moved) before it.
void BM_StepOurs(benchmark::State& state) {
  OurWorld w;
  for (int i = 0; i < kSettleSteps; ++i) w.physics.step(1.0f / 60);
  // Copied on purpose: the counts keep running, and this snapshot lets the counters below leave
  // out the settling steps.
  const PhysicsSystem::PoseCounts settled = w.physics.poseCounts();
  float phase = 0;
  for (auto _ : state) {
    // Each rig's position is worked out afresh from its layout spot, not added to the last one, so
    // it sways within 1 m of that spot and doesn't drift. Adding i to the phase keeps the rigs
    // from moving in unison.
    phase += 0.01f;
    for (size_t i = 0; i < w.soldiers.size(); ++i)
      w.soldiers[i]->transform().setPosition(layout().soldiers[i] + Vec3{std::sin(phase + i), 0, 0});
    w.physics.step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations());
  // Each step visits, reads and hands over the 60 rigs that moved, and
  // nothing else (the terrain, whose data can change in place, is looked at too).
  const PhysicsSystem::PoseCounts& n = w.physics.poseCounts();
  // The growth since the snapshot, divided by the iterations, gives a per-step figure: 6000 more
  // visits over 100 steps reads as 60.
  state.counters["visited"] =
      benchmark::Counter(static_cast<double>(n.visited - settled.visited), benchmark::Counter::kAvgIterations);
  state.counters["read"] = benchmark::Counter(static_cast<double>(n.read - settled.read), benchmark::Counter::kAvgIterations);
  state.counters["handed"] =
      benchmark::Counter(static_cast<double>(n.handed - settled.handed), benchmark::Counter::kAvgIterations);
  // Taken once, after the last timed step, and meant to be held against the same counter in
  // BM_StepRaw.
  state.counters["awake_crates"] =
      static_cast<double>(std::count_if(w.crates.begin(), w.crates.end(), [](const RigidBody* c) { return !c->sleeping(); }));
}
BENCHMARK(BM_StepOurs)->Name("BM_PhysicsStep/ours")->Unit(benchmark::kMicrosecond);

void BM_StepRaw(benchmark::State& state) {
  RawWorld w;
  // The same number and length of steps as in BM_StepOurs, so the crates have had equal time to
  // settle.
  for (int i = 0; i < kSettleSteps; ++i) w.world.stepSimulation(1.0f / 60, 0, 1.0f / 60);
  float phase = 0;
  for (auto _ : state) {
    phase += 0.01f;
    // The new pose goes to the motion state and not to the body, because the step overwrites a
    // kinematic body's transform with what its motion state says.
    for (size_t i = 0; i < w.soldiers.size(); ++i)
      w.soldiers[i]->getMotionState()->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), bt(layout().soldiers[i] + Vec3{std::sin(phase + i), 0, 0})));
    w.world.stepSimulation(1.0f / 60, 0, 1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations());
  // isActive() is false for a sleeping body, which makes this the counterpart of !sleeping() in
  // BM_StepOurs.
  state.counters["awake_crates"] =
      static_cast<double>(std::count_if(w.crates.begin(), w.crates.end(), [](const btRigidBody* c) { return c->isActive(); }));
}
BENCHMARK(BM_StepRaw)->Name("BM_PhysicsStep/raw")->Unit(benchmark::kMicrosecond);

}  // namespace
