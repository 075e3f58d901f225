/*
 * Writes stored placements onto the scope and silencer models each tick, so a change made to a
 * model's position, rotation or scale elsewhere lasts only until the next tick. The numbered
 * fields are gathered into two small tables, and a shared helper applies one row to one model. The
 * component keeps no state beyond its described fields, so editing a field takes effect on the
 * next tick.
 */
#include "game/weapons/scope_positions_for_guns.h"

namespace game {

namespace {

// Refers to the component's own vectors instead of copying them, so a Placement must not outlive
// the component.
struct Placement {
  const fo::Vec3& position;
  const fo::Vec3& rotation;
  const fo::Vec3& scale;
};

// A list that is too short or an entry without an object is skipped, so a gun may carry fewer
// models than there are places.
void place(const std::vector<fo::ObjectRef>& models, size_t index, const Placement& p) {
  if (index >= models.size()) return;
  fo::Object* o = models[index].get();
  if (!o) return;
  fo::Transform& t = o->transform();
  t.setPosition(p.position);
  t.setEulerAngles(p.rotation);
  t.setLocalScale(p.scale);
}

}  // namespace

void ScopePositionsForGuns::describe(fo::TypeBuilder<ScopePositionsForGuns>& t) {
  using S = ScopePositionsForGuns;
  t.name("ScopePositionsForGuns")
      .field("scopePosition", &S::scopePosition).field("scopePosition2", &S::scopePosition2)
      .field("scopePosition3", &S::scopePosition3).field("scopePosition4", &S::scopePosition4)
      .field("scopeRotation", &S::scopeRotation).field("scopeRotation2", &S::scopeRotation2)
      .field("scopeRotation3", &S::scopeRotation3).field("scopeRotation4", &S::scopeRotation4)
      .field("scopeScale", &S::scopeScale).field("scopeScale2", &S::scopeScale2)
      .field("scopeScale3", &S::scopeScale3).field("scopeScale4", &S::scopeScale4)
      .field("scopes", &S::scopes)
      .field("silencerPosition", &S::silencerPosition).field("silencerPosition2", &S::silencerPosition2)
      .field("silencerPosition3", &S::silencerPosition3)
      .field("silencerRotation", &S::silencerRotation).field("silencerRotation2", &S::silencerRotation2)
      .field("silencerRotation3", &S::silencerRotation3)
      .field("silencerScale", &S::silencerScale).field("silencerScale2", &S::silencerScale2)
      .field("silencerScale3", &S::silencerScale3)
      .field("silencer", &S::silencer);
}

void ScopePositionsForGuns::onTick() {
  const Placement scopePlaces[] = {{scopePosition, scopeRotation, scopeScale},
                                   {scopePosition2, scopeRotation2, scopeScale2},
                                   {scopePosition3, scopeRotation3, scopeScale3},
                                   {scopePosition4, scopeRotation4, scopeScale4}};
  const Placement silencerPlaces[] = {{silencerPosition, silencerRotation, silencerScale},
                                      {silencerPosition2, silencerRotation2, silencerScale2},
                                      {silencerPosition3, silencerRotation3, silencerScale3}};
  // Model n takes row n - 1, as the lists count from 1 here: scopes[1] gets scopePosition and
  // scopes[4] gets scopePosition4.
  for (size_t n = 1; n <= 4; ++n) place(scopes, n, scopePlaces[n - 1]);
  for (size_t n = 1; n <= 3; ++n) place(silencer, n, silencerPlaces[n - 1]);
}

}  // namespace game
