/*
 * Starts an animation by name on an object, preferring a clip player to an animator and doing
 * nothing when it has neither.
 */
#include "game/setpieces/play_by_name.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"

namespace game::setpiece {

void playNamed(fo::Object& o, std::string_view name) {
  if (auto* clips = o.getComponent<fo::ClipPlayer>()) {
    clips->play(name);
  } else if (auto* animator = o.getComponent<fo::Animator>()) {
    // stag_AI asks on every frame, so a state already running is left alone.
    if (!animator->isInState(name)) animator->play(name);
  }
}

}  // namespace game::setpiece
