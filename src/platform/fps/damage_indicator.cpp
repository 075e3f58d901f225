/*
 * Keeps the HUD's health readout and hit arrow in step with the player. onStart registers for
 * damage notifications; each one copies the hit points and, if there is a sender, aims the arrow
 * and restarts its timer. onTick then writes the health text and fades the arrow until showTime
 * has passed.
 */
#include "platform/fps/damage_indicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fo {

void DamageIndicator::describe(TypeBuilder<DamageIndicator>& t) {
  t.name("DamageIndicator")
      .field("player", &DamageIndicator::player, Required)
      .field("indicator", &DamageIndicator::indicator)
      .field("showTime", &DamageIndicator::showTime)
      .field("healthText", &DamageIndicator::healthText)
      .field("healthBar", &DamageIndicator::healthBar)
      .op("ShowIndicator", &DamageIndicator::ShowIndicator);
}

void DamageIndicator::onStart() {
  player->addDamageListener(*this);
  takePlayersHealth();
  if (indicator) indicator->setActive(false);
}

void DamageIndicator::takePlayersHealth() {
  healthValue = player->hitPoints;
  // The lower bound on the maximum avoids dividing by zero; health above the maximum still fills
  // the bar only to 1.
  if (healthBar) healthBar->setFillAmount(math::clamp01(healthValue / std::max(player->maximumHitPoints, 1e-3f)));
}

void DamageIndicator::playerDamaged(float, Object* sender) {
  takePlayersHealth();
  if (sender) ShowIndicator(sender);
}

void DamageIndicator::ShowIndicator(Object* sender) {
  if (!sender) return;
  // The sender in the player's own frame: ahead is up on the screen.
  const Transform& p = player->transform();
  const Vec3 local = p.inverseTransformDirection(sender->transform().position() - p.position());
  // With x first, 0 is straight ahead and positive is to the right: a sender at local (1, 0, 0)
  // gives 90. Height plays no part.
  angle = std::atan2(local.x, local.z) * math::kRadToDeg;
  shownAt_ = static_cast<float>(engine().time().gameTime);
  if (Object* o = indicator.get()) {
    o->setActive(true);
    o->transform().setLocalEulerAngles({0, 0, -angle});  // UI roll turns anticlockwise
  }
}

void DamageIndicator::onTick() {
  // Runs before the early return, so the text stays current while no arrow is showing.
  showHealth();
  Object* o = indicator.get();
  if (!o || !o->activeSelf()) return;
  const float age = static_cast<float>(engine().time().gameTime) - shownAt_;
  if (age >= showTime) return o->setActive(false);
  // Linear fade: with showTime 1.2, an age of 0.3 gives alpha 0.75.
  for (Image* img : o->getComponentsInChildren<Image>()) img->setAlpha(1 - age / std::max(showTime, 1e-3f));
}

void DamageIndicator::showHealth() {
  if (healthText) healthText->setText(std::to_string(static_cast<int>(std::lround(std::max(healthValue, 0.0f)))));
}

}  // namespace fo
