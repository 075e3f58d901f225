/*
 * Compares the player's shot counter and hit points with the values kept from the tick before and
 * turns a change into a rumble. Apart from that it goes through the frame's input events for pads
 * coming and going, shows a notice for each and pauses a running level when one is lost. The
 * notices do not depend on a player being present.
 */
#include "game/controls/pad_feel.h"

#include "game/flow/gamecontroller.h"
#include "game/menus/player_settings.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"

namespace game {

void PadFeel::describe(fo::TypeBuilder<PadFeel>& t) { t.name("PadFeel").field("notice", &PadFeel::notice); }

void PadFeel::onStart() {
  sight_ = object().getComponent<fo::SightController>();
  player_ = object().getComponent<fo::PlayerController>();
  // The starting values are the baseline, so earlier shots are not felt as new ones.
  if (const fo::SightController* sight = sight_.get()) shots_ = sight->shotsKicked;
  if (const fo::PlayerController* player = player_.get()) hitPoints_ = player->hitPoints;
  if (notice) notice->setText("");
}

void PadFeel::announce(const std::string& text) {
  if (!notice) return;
  notice->setText(text);
  noticeUntil_ = engine().time().realTime + kNoticeSeconds;
}

void PadFeel::onTick() {
  fo::InputSystem* input = fo::InputSystem::current();
  if (!input) return;
  for (const fo::InputEvent& e : input->frameEvents()) {
    if (e.kind == fo::InputEventKind::GamepadConnected) announce("Pad connected: " + e.key);
    if (e.kind != fo::InputEventKind::GamepadDisconnected) continue;
    announce("Pad disconnected: " + e.key);
    // The player lost his controls mid-fight: the game waits for him.
    gamecontroller* level = gamecontroller::instance.get();
    // A level that is already paused, won or failed is left as it is.
    if (level && engine().timeScale() > 0 && !level->iswin && !level->isLevelFail) level->pause();
  }
  if (notice && !notice->text().empty() && engine().time().realTime >= noticeUntil_) notice->setText("");
  rumbleOnShotsAndHits();
}

void PadFeel::rumbleOnShotsAndHits() {
  fo::InputSystem* input = fo::InputSystem::current();
  // Looked up again only while missing (a screen without a player has neither).
  if (!sight_) sight_ = object().getComponent<fo::SightController>();
  if (!player_) player_ = object().getComponent<fo::PlayerController>();
  const fo::SightController* sight = sight_.get();
  const fo::PlayerController* player = player_.get();
  const bool feel = input->lastDevice() == fo::InputDevice::Pad && PlayerSettings::current().rumble;
  if (sight && sight->shotsKicked != shots_) {
    // Only a difference is tested, so several shots within one tick make a single rumble.
    if (feel) input->rumble(kShotRumble, kShotSeconds);
    // Kept up to date even when nothing is felt; otherwise picking up the pad would rumble for old
    // shots.
    shots_ = sight->shotsKicked;
  }
  if (player && player->hitPoints < hitPoints_ && feel) input->rumble(kHitRumble, kHitSeconds);
  // Follows a rise too: after healing from 40 to 70, a drop to 65 is felt.
  if (player) hitPoints_ = player->hitPoints;
}

}  // namespace game
