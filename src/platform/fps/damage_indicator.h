#pragma once
// The HUD's answer to the player being hurt: an arrow at the screen centre
// turned toward whoever hit him, shown for `showTime` and fading, and the
// health value and bar. The health value is the HUD's own number: the
// player controller's damage notification sets it from the hit points,
// and health pickups raise it together with the hit points. On the HUD
// canvas.
#include "platform/engine/type_info.h"
#include "platform/fps/fps_hooks.h"

namespace fo {

class Image;
class PlayerController;
class Text;

class DamageIndicator : public Component, public DamageListener {
 public:
  Ref<PlayerController> player;  // required
  ObjectRef indicator;     // optional: turned about the screen centre; its Image fades
  float showTime = 1.2f;   // seconds an indication lasts, > 0
  Ref<Text> healthText;    // optional: the health value, whole numbers
  Ref<Image> healthBar;    // optional: its fill is the health share

  float healthValue = 100;  // the health the HUD shows
  float angle = 0;          // degrees clockwise from straight ahead to the last sender

  static void describe(TypeBuilder<DamageIndicator>& t);
  void onStart() override;
  void onTick() override;

  // Points the indicator at `sender` (named operation; a soldier calls it on every shot).
  void ShowIndicator(Object* sender);
  void playerDamaged(float amount, Object* sender) override;

 private:
  void takePlayersHealth();
  void showHealth();
  float shownAt_ = -1e9f;  // game time of the last indication
};

}  // namespace fo
