#pragma once
// The hit marks of the player's shots: a particle or decal template per
// surface tag, placed at the hit point facing out of the surface and
// removed after `lifetime`. The gun takes it from the player object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

struct RayHit;

class ImpactEffects : public Component {
 public:
  std::vector<std::string> surfaceTags;  // tags of hit objects ("Metal", "Wood", ...)
  std::vector<TemplateRef> effects;      // the template of each tag, same order
  TemplateRef defaultEffect;             // optional: any other tag
  float lifetime = 4;                    // seconds an effect stays; 0 keeps it
  float surfaceOffset = 0.01f;           // metres off the surface, against z-fighting

  static void describe(TypeBuilder<ImpactEffects>& t);

  // The template for a surface tag: its own, else the default; empty when neither.
  const TemplateRef& effectFor(std::string_view tag) const;
  // Spawns the effect for the hit object's tag at the hit; the new object, or nullptr.
  Object* spawn(const RayHit& hit);
  Object* spawnAt(Vec3 point, Vec3 normal, std::string_view tag);
};

}  // namespace fo
