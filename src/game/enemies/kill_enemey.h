/*
 * Rewrites the Text on its own object each tick from a counter shared by the whole class, so a
 * change to the number shows at the next tick.
 */
#pragma once
// A label showing the class-wide kill counter.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/ui/text.h"

namespace game {

class KillEnemey : public fo::Component {
 public:
  // Not reset here when a label starts.
  static inline int KillEnmey = 0;

  static void describe(fo::TypeBuilder<KillEnemey>& t) { t.name("KillEnemey"); }
  void onStart() override { KillText = object().getComponent<fo::Text>(); }
  void onTick() override { KillText->setText("Kill :" + std::to_string(KillEnmey)); }

 private:
  fo::Ref<fo::Text> KillText;
};

}  // namespace game
