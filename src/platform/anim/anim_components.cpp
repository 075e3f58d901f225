/*
 * Adds both clip-playing components to ComponentRegistry in one call, ClipPlayer first.
 */
#include "platform/anim/anim_components.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"

namespace fo {

void registerAnimComponents() {
  ComponentRegistry::add<ClipPlayer>();
  ComponentRegistry::add<Animator>();
}

}  // namespace fo
