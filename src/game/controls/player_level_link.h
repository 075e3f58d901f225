#pragma once
// Ties the package's player controller to the level: the zombie mode picks
// its own hurt strength, and the player's death fails the level. On the
// player object, next to the player controller.
#include "platform/engine/type_info.h"
#include "platform/fps/fps_hooks.h"

namespace game {

class PlayerLevelLink : public fo::Component, public fo::LevelFailSink {
 public:
  static void describe(fo::TypeBuilder<PlayerLevelLink>& t) { t.name("PlayerLevelLink"); }
  void onStart() override;
  void playerKilled() override;
};

}  // namespace game
