/*
 * Picks a particle template by the surface that was hit and places it there, turned along the
 * surface normal. spawn takes the surface name from the hit and adds the bullet hole, then spawnAt
 * does the placing, with effectFor choosing the template.
 */
#include "platform/fps/impact_effects.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray_hit.h"
#include "platform/render/bullet_holes.h"

namespace fo {

void ImpactEffects::describe(TypeBuilder<ImpactEffects>& t) {
  t.name("ImpactEffects")
      .field("surfaceTags", &ImpactEffects::surfaceTags)
      .field("effects", &ImpactEffects::effects)
      .field("defaultEffect", &ImpactEffects::defaultEffect)
      .field("lifetime", &ImpactEffects::lifetime)
      .field("surfaceOffset", &ImpactEffects::surfaceOffset)
      .field("holes", &ImpactEffects::holes);
}

const TemplateRef& ImpactEffects::effectFor(std::string_view tag) const {
  // The shorter list ends the search. A matching tag with an empty template is passed over, so a
  // later duplicate or the default can still serve.
  for (size_t i = 0; i < surfaceTags.size() && i < effects.size(); ++i)
    if (surfaceTags[i] == tag && effects[i]) return effects[i];
  return defaultEffect;
}

Object* ImpactEffects::spawn(const RayHit& hit) {
  std::string_view surface = hit.collider ? std::string_view(hit.collider->surface) : "";
  if (surface.empty() && hit.object) surface = hit.object->tag;
  // A hole on a moving body would hang in the air where the body was.
  if (BulletHoles* h = holes.get(); h && hit.collider && !hit.rigidbody) h->add(hit.point, hit.normal);
  return spawnAt(hit.point, hit.normal, surface);
}

Object* ImpactEffects::spawnAt(Vec3 point, Vec3 normal, std::string_view tag) {
  const TemplateRef& t = effectFor(tag);
  if (!t) return nullptr;
  // A near-zero normal cannot be normalized, so the effect then faces straight up.
  const Vec3 n = glm::length(normal) > 1e-6f ? glm::normalize(normal) : math::kUp;
  // Forward out of the surface: particle cones spray away from it, decals lie on it.
  const Vec3 up = std::abs(n.y) > 0.99f ? math::kForward : math::kUp;
  // The up hint must not run parallel to n, hence the switch to kForward on floors and ceilings.
  Object* o = engine().instantiate(t, point + n * surfaceOffset, math::lookRotation(n, up));
  if (o && lifetime > 0) engine().destroy(o, lifetime);
  return o;
}

}  // namespace fo
