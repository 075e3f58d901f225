/*
 * Adds the flow component types to the registry and connects the ad manager to the reward payout.
 * A new flow component needs its own line here.
 */
#include "game/flow/register.h"

#include "game/ads/ads_manager.h"
#include "game/flow/boot_objects.h"
#include "game/flow/gamecontroller.h"
#include "game/flow/level_goal.h"
#include "game/flow/rewarded_video.h"
#include "game/flow/shown_in_modes.h"
#include "game/flow/testsplash.h"

namespace game {

void registerFlowComponents() {
  fo::ComponentRegistry::add<gamecontroller>();
  fo::ComponentRegistry::add<LevelGoal>();
  fo::ComponentRegistry::add<ShownInModes>();
  fo::ComponentRegistry::add<testsplash>();
  fo::ComponentRegistry::add<GameManager>();
  fo::ComponentRegistry::add<MissionIntroScene>();
  fo::ComponentRegistry::add<Door_SceneChange>();
  // The ad manager reaches the payout through this hook, which passes it the cash and gold
  // amounts.
  _ads_manager::rewardGranted = payRewardedVideo;
}

}  // namespace game
