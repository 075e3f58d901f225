#pragma once
// Ties the package's player controller to the level: the zombie mode picks
// its own hurt strength, the player's death fails the level, and the pause
// key (Escape) pauses a running level and resumes a paused one. On the
// player object, next to the player controller and the input bridge.
#include "platform/engine/type_info.h"
#include "platform/fps/fps_hooks.h"

namespace game {

class PlayerLevelLink : public fo::Component, public fo::LevelFailSink {
 public:
  static void describe(fo::TypeBuilder<PlayerLevelLink>& t) { t.name("PlayerLevelLink"); }
  void onStart() override;
  void onTick() override;
  void playerKilled() override;
};

}  // namespace game
