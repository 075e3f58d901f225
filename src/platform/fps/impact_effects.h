#pragma once
// The hit marks of the player's shots: a particle template per surface
// (the collider's `surface`, else the object's tag), placed at the hit point
// facing out of the surface and removed after `lifetime`, and a bullet hole
// on static geometry and the terrain. The gun takes it from the player object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

struct RayHit;

class BulletHoles;

class ImpactEffects : public Component {
 public:
  std::vector<std::string> surfaceTags;  // surfaces or tags of hit objects ("Metal", "Wood", ...)
  std::vector<TemplateRef> effects;      // the template of each tag, same order
  TemplateRef defaultEffect;             // optional: any other tag
  float lifetime = 4;                    // seconds an effect stays; 0 keeps it
  float surfaceOffset = 0.01f;           // metres off the surface, against z-fighting
  Ref<BulletHoles> holes;                // optional: where static surfaces keep their holes

  static void describe(TypeBuilder<ImpactEffects>& t);

  // The template for a surface tag: its own, else the default; empty when neither.
  const TemplateRef& effectFor(std::string_view tag) const;
  // Spawns the effect for what was hit at the hit, and leaves a hole when
  // the collider is static; the new effect object, or nullptr.
  Object* spawn(const RayHit& hit);
  Object* spawnAt(Vec3 point, Vec3 normal, std::string_view tag);
};

}  // namespace fo
