/*
 * Switches on a gun's attachment models: on creation the scope and silencer selected in the store,
 * later a scope by direct index. Nothing here switches a model off, so an earlier scope stays
 * active.
 */
#include "game/weapons/zoom_set_on_gun.h"

#include "game/menus/scope_selection_script.h"
#include "game/menus/silencer_selection_script.h"
#include "platform/store/current_store.h"

namespace game {

namespace {
// An index outside the list or an empty entry is ignored.
void activate(const std::vector<fo::ObjectRef>& models, int index) {
  if (index < 0 || index >= static_cast<int>(models.size())) return;
  if (fo::Object* o = models[static_cast<size_t>(index)].get()) o->setActive(true);
}
}  // namespace

void ZoomSetOnGun::describe(fo::TypeBuilder<ZoomSetOnGun>& t) {
  t.name("ZoomSetOnGun")
      .field("scopes", &ZoomSetOnGun::scopes)
      .field("silencer", &ZoomSetOnGun::silencer)
      .field("isSniperEnabled", &ZoomSetOnGun::isSniperEnabled)
      .op("EnableScopeOnPickUp", &ZoomSetOnGun::EnableScopeOnPickUp);
}

void ZoomSetOnGun::onCreate() {
  // Item 0 of both shops stands for none.
  const int scope = fo::store().getInt(ScopeSelectionScript::kSelectedScope);
  const int silencerNumber = fo::store().getInt(SilencerSelectionScript::kSelectedSilencer);
  // Selection 2 activates entry 1.
  if (scope != 0) activate(scopes, scope - 1);
  if (silencerNumber != 0) activate(silencer, silencerNumber - 1);
}

void ZoomSetOnGun::EnableScopeOnPickUp(int number) { activate(scopes, number); }

}  // namespace game
