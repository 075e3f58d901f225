#include "platform/fps/explosion.h"

#include "platform/engine/engine.h"
#include "platform/fps/damage_receiver.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/walker.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace fo {
namespace {
// Cover this close to a target is the target's own shape (a capsule around
// the eye, a crate's faces), not something standing between.
constexpr float kOwnShape = 0.75f;

bool partOf(const Object* hit, const Object& target) {
  for (const Object* o = hit; o; o = o->parent())
    if (o == &target) return true;
  return false;
}

// 0 outside the radius or behind cover, else 1 at the centre down to 0 at the
// edge. `body` (optional) is the target's capsule when it lives on another
// object, as the player's does: a blast under his feet meets it first.
float reach(Engine& engine, const Blast& b, const Object& target, const Object* body = nullptr) {
  const Vec3 to = target.transform().position() - b.centre;
  const float d = glm::length(to);
  if (d > b.radius) return 0;
  RayHit hit;
  PhysicsSystem* world = PhysicsSystem::of(engine);
  if (d > kOwnShape && world && world->raycast(b.centre, to, hit, d) && !partOf(hit.object, target) &&
      !(body && partOf(hit.object, *body)) && hit.distance < d - kOwnShape)
    return 0;
  return 1 - d / b.radius;
}
}  // namespace

int explode(Engine& engine, const Blast& b) {
  int hurt = 0;
  // Receivers found now: ones a chained blast spawns or hides meanwhile wait.
  for (DamageReceiver* r : engine.findComponents<DamageReceiver>()) {
    if (r->dead || &r->object() == b.source) continue;
    if (const float k = reach(engine, b, r->object()); k > 0) {
      r->ApplyDamage(b.damage * k);
      ++hurt;
    }
  }
  for (PlayerController* p : engine.findComponents<PlayerController>()) {
    const Walker* w = p->object().getComponent<Walker>();
    if (const float k = reach(engine, b, p->object(), w ? w->mainObject.get() : nullptr); k > 0) {
      p->applyDamageFrom(b.damage * k, b.source);
      ++hurt;
    }
  }
  for (RigidBody* body : engine.findComponents<RigidBody>()) {
    if (body->isKinematic) continue;
    const Vec3 to = body->transform().position() - b.centre;
    const float d = glm::length(to);
    if (d > b.radius || d < 1e-4f) continue;
    body->addForce(to / d * (b.force * (1 - d / b.radius)), ForceMode::Impulse);
  }
  return hurt;
}

}  // namespace fo
