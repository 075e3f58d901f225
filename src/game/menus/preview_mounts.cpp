#include "game/menus/preview_mounts.h"

#include "platform/engine/object.h"

namespace game {

namespace {
// Puts `group` on `gun`'s child `mount`: the gun's turn and scale, the
// mount's place. Both hang under parents at one place, so local is enough.
void mountOn(fo::Object& gun, const char* mount, fo::Object* group) {
  fo::Object* at = gun.find(mount);
  if (!group || !at) return;
  const fo::Transform& g = gun.transform();
  fo::Transform& t = group->transform();
  t.setLocalRotation(g.localRotation());
  t.setLocalScale(g.localScale());
  t.setLocalPosition(g.localPosition() + g.localRotation() * (g.localScale() * at->transform().localPosition()));
}
}  // namespace

void PreviewMounts::describe(fo::TypeBuilder<PreviewMounts>& t) {
  t.name("PreviewMounts")
      .field("guns", &PreviewMounts::guns)
      .field("scopes", &PreviewMounts::scopes, fo::Required)
      .field("silencers", &PreviewMounts::silencers, fo::Required);
}

void PreviewMounts::onLateTick() {
  for (const fo::ObjectRef& ref : guns) {
    fo::Object* gun = ref.get();
    if (!gun || !gun->activeSelf()) continue;
    mountOn(*gun, "ScopeMount", scopes.get());
    mountOn(*gun, "SilencerMount", silencers.get());
    return;
  }
}

}  // namespace game
