// BM_Soldiers1000/raw: what BM_Soldiers1000/game asks of the libraries,
// done straight in Bullet and Detour. The same arena terrain and nav mesh,
// 1000 kinematic bodies built from the soldier template's own hit colliders
// (one compound each, its limbs swinging as if animated), 1000 crowd agents
// of the template's size and speed walking in to the player, and each
// soldier's sight ray every quarter second (each on its own frame of the
// quarter, as in the game) from its eye along its facing.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arena.h"
#include "game/enemies/enemy_ai_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/nav/detour_crowd.h"
#include "platform/nav/detour_mesh.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/static_geometry.h"

namespace {

using namespace fo;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLayout = 1000;  // the spiral the soldiers' spots come from
constexpr float kEyeHeight = 1.6f;  // metres, where the sight ray starts
const int kSightFrames = static_cast<int>(std::lround(game::EnemyAIManager::kSightPeriod / kFrame));

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

// One hit collider of the template, in the soldier's space.
struct Part {
  ShapeDesc shape;
  Vec3 at;
  Quat rotation;
};

// The arena and its nav mesh, made through our layer (not timed), and the
// soldier template's hit colliders read from one instance.
struct Setup {
  Engine engine;
  PhysicsSystem physics{engine};
  NavSystem nav{engine};
  Terrain* terrain = nullptr;
  std::vector<Part> parts;
  struct AgentDefaults {
    float speed = 3, radius = 0.4f, height = 2, acceleration = 8;
    CrowdSteering steering;
  } agentDefaults;  // the template's agent

  Setup() {
    bench::registerOnce();
    log::setQuiet(true);
    engine.scenes().setContentDir(FO_CONTENT_DIR);
    terrain = &bench::makeArena(engine);
    nav.maxAgents = 1100;
    nav.buildOptions.cacheDir = bench::arenaCacheDir();
    nav.geometrySource = [](Engine& e) { return collectStaticGeometry(e); };
    nav.rebuild();
    std::string why;
    const TemplateRef tpl{engine.scenes().findTemplate("soldier_shooter", &why)};
    Object* s = tpl ? engine.instantiate(tpl, {0, 0, 0}, math::identity()) : nullptr;
    if (!s) return;
    for (Collider* c : s->getComponentsInChildren<Collider>()) {
      if (c->isTrigger) continue;
      const Transform& t = c->object().transform();
      parts.push_back({c->shape(), t.transformPoint(c->center), t.rotation()});
    }
    if (NavAgent* a = s->getComponent<NavAgent>()) {
      agentDefaults.speed = a->speed;
      agentDefaults.radius = a->radius;
      agentDefaults.height = a->height;
      agentDefaults.acceleration = a->acceleration;
      agentDefaults.steering = {a->avoidanceQuality, a->crowdedAvoidanceQuality, a->crowdedNeighbours, a->crowdedReach};
    }
  }
};

struct RawSoldiers {
  Setup& setup;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<float> heights;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> bodies;
  std::vector<btCompoundShape*> rigs;
  std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd{dtAllocCrowd()};
  std::vector<int> agents;
  std::vector<int> sightFrame;  // frame of the sight period each soldier looks on
  int seeing = 0;

  template <class S, class... A>
  S* shape(A&&... a) {
    shapes.push_back(std::make_unique<S>(std::forward<A>(a)...));
    return static_cast<S*>(shapes.back().get());
  }

  btCollisionShape* partShape(const ShapeDesc& d) {
    if (d.kind == ShapeDesc::Sphere) return shape<btSphereShape>(d.radius);
    if (d.kind == ShapeDesc::Capsule) return shape<btCapsuleShape>(d.radius, std::max(0.0f, d.height - 2 * d.radius));
    return shape<btBoxShape>(bt(d.size * 0.5f));
  }

  // `count` soldiers: the whole ring of kLayout, or a wedge of it (enemySpots).
  RawSoldiers(Setup& s, int count) : setup(s) {
    // Set up as our layer sets Bullet up: what never moves sleeps, and only
    // what is awake is re-bounded each step.
    world.setForceUpdateAllAabbs(false);
    const Terrain& t = *s.terrain;
    heights = t.samples();
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    const int res = t.sampleCount();
    auto* hf = shape<btHeightfieldTerrainShape>(res, res, heights.data(), 1.0f, *lo, *hi, 1, PHY_FLOAT, false);
    hf->setLocalScaling({t.sizeX / static_cast<float>(res - 1), 1, t.sizeZ / static_cast<float>(res - 1)});
    hf->buildAccelerator();
    auto* ground = new btCollisionObject();
    ground->setCollisionShape(hf);
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, (*lo + *hi) * 0.5f, 0}));
    ground->setActivationState(ISLAND_SLEEPING);
    objects.emplace_back(ground);
    world.addCollisionObject(ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

    // The player: a standing capsule the sight rays look for.
    auto* playerBody = new btCollisionObject();
    playerBody->setCollisionShape(shape<btCapsuleShape>(0.4f, 1.0f));
    playerBody->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, t.worldHeightAt({0, 0, 0}) + 0.9f, 0}));
    playerBody->setActivationState(ISLAND_SLEEPING);
    objects.emplace_back(playerBody);
    world.addCollisionObject(playerBody, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

    const auto& a = s.agentDefaults;
    crowd->init(1100, s.nav.maxAgentRadius, s.nav.mesh()->impl().mesh.get());
    setAvoidanceQualities(*crowd);
    dtCrowdAgentParams params = crowdParams(a.radius, a.height, a.speed, a.acceleration);
    a.steering.apply(params, false, false);
    const float extent[3] = {2, 4, 2};
    dtPolyRef goalRef = 0;
    float goal[3];
    const float player[3] = {0, t.worldHeightAt({0, 0, 0}), 0};
    crowd->getNavMeshQuery()->findNearestPoly(player, extent, crowd->getFilter(0), &goalRef, goal);
    for (const Vec3& at : bench::enemySpots(t, count, kLayout)) {
      // A handful of animated parts: no tree over them, as in our layer.
      auto* rig = shape<btCompoundShape>(false, static_cast<int>(s.parts.size()));
      for (const Part& p : s.parts) rig->addChildShape(btTransform(bt(p.rotation), bt(p.at)), partShape(p.shape));
      motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), bt(at))));
      auto* b = new btRigidBody(0, motions.back().get(), rig);
      objects.emplace_back(b);
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(b, btBroadphaseProxy::KinematicFilter,
                         btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
      bodies.push_back(b);
      rigs.push_back(rig);
      const int id = crowd->addAgent(&at.x, &params);
      agents.push_back(id);
      if (id >= 0) crowd->requestMoveTarget(id, goalRef, goal);
      // Each soldier looks on its own frame of the sight period, as the game's do.
      sightFrame.push_back(static_cast<int>(std::lround(game::EnemyAIManager::sightShare(at) * kSightFrames)) %
                           kSightFrames);
    }
  }
  ~RawSoldiers() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
      world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }

  // A sight ray that passes through the soldier's own body.
  struct SightRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    SightRay(const btVector3& from, const btVector3& to, const btCollisionObject* s)
        : ClosestRayResultCallback(from, to), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
  };

  void frame(int n) {
    // Each agent steers as its crowd calls for, as NavSystem has it.
    const Setup::AgentDefaults& a = setup.agentDefaults;
    for (int id : agents)
      if (id >= 0) {
        dtCrowdAgent& ag = *crowd->getEditableAgent(id);
        ag.params = crowdParams(a.radius, a.height, a.speed, a.acceleration);
        a.steering.apply(ag.params, a.steering.crowded(ag), false);
      }
    crowd->update(kFrame, nullptr);
    const float swing = 0.5f * std::sin(static_cast<float>(n) * 0.2f);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const dtCrowdAgent* ag = agents[i] >= 0 ? crowd->getAgent(agents[i]) : nullptr;
      if (!ag) continue;
      const Vec3 at{ag->npos[0], ag->npos[1], ag->npos[2]};
      const Vec3 v{ag->vel[0], 0, ag->vel[2]};
      const Quat facing = glm::length(v) > 1e-3f ? math::lookRotation(v) : math::identity();
      motions[i]->setWorldTransform(btTransform(bt(facing), bt(at)));
      // The limbs (every part but the first) swing like a walk clip's.
      btCompoundShape* rig = rigs[i];
      for (int k = 1; k < rig->getNumChildShapes(); ++k) {
        btTransform pose = rig->getChildTransform(k);
        pose.setRotation(btQuaternion(btVector3(1, 0, 0), (k % 2 ? swing : -swing)) *
                         bt(setup.parts[static_cast<size_t>(k)].rotation));
        rig->updateChildTransform(k, pose, false);
      }
      rig->recalculateLocalAabb();
      if (n % kSightFrames != sightFrame[i]) continue;
      const btVector3 eye = bt(at + Vec3{0, kEyeHeight, 0});
      const btVector3 to = eye + bt(facing * math::kForward) * 1000;
      SightRay ray(eye, to, bodies[i]);
      world.rayTest(eye, to, ray);
      seeing += ray.hasHit() ? 1 : 0;
    }
    world.stepSimulation(kFrame, 0, kFrame);
  }
};

void raw(benchmark::State& state) {
  static Setup setup;
  if (setup.parts.empty() || !setup.nav.mesh()) {
    state.SkipWithError("no soldier template or nav mesh");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  RawSoldiers w(setup, count);
  int n = 0;
  for (int i = 0; i < 120; ++i) w.frame(n++);  // agents under way, like the game run's warm-up
  for (auto _ : state) w.frame(n++);
  state.counters["enemies"] = count;
  state.counters["parts"] = static_cast<double>(setup.parts.size());
}

BENCHMARK(raw)->Name("BM_Soldiers1000/raw")->Arg(1000)->Iterations(180)->Unit(benchmark::kMillisecond);
// The libraries' own cost per soldier on BM_Soldiers1000/tenth's wedge.
BENCHMARK(raw)->Name("BM_Soldiers1000/raw_tenth")->Arg(100)->Iterations(180)->Unit(benchmark::kMicrosecond);

}  // namespace
