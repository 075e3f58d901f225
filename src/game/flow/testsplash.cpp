/*
 * Runs the boot gate as a chain of delayed calls. schedule() names its targets by string, and
 * describe() registers the methods under the same strings, so a renamed op must change in both
 * places. onCreate() makes the first check, and a failed try-again keeps the chain going until
 * mayPass() holds.
 */
#include "game/flow/testsplash.h"

#include "game/flow/ad_request.h"
#include "game/flow/level_catalogue.h"
#include "game/flow/presentation.h"
#include "platform/app/quit.h"
#include "platform/audio/clip_library.h"
#include "platform/app/reachability.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_config.h"

namespace game {

void testsplash::describe(fo::TypeBuilder<testsplash>& t) {
  t.name("testsplash")
      .field("panel", &testsplash::panel, fo::Required)
      .op("TryAgainFunction", &testsplash::TryAgainFunction)
      .op("QuitFunction", &testsplash::QuitFunction)
      .op("levelload", &testsplash::levelload)
      .op("preloadMenu", &testsplash::preloadMenu)
      .op("Loadinggg", &testsplash::Loadinggg);
}

namespace {

// The gate serves the ad SDK alone: with adverts off the game needs no
// connection and the boot scene goes straight on.
bool mayPass() { return !fo::sdk::advertsOn() || fo::services::internetReachable(); }

}  // namespace

// The delays count game seconds, so the time scale is set to 1 for them to run out. The preload is
// scheduled on both paths and, at 0.05 s, comes before the 0.2 s load.
void testsplash::onCreate() {
  schedule("preloadMenu", kPreloadDelay);
  if (mayPass()) {
    setShown(panel, false);
    schedule("levelload", kLoadDelay);
    setGameTimeScale(engine(), 1);
  } else {
    setGameTimeScale(engine(), 1);
    setShown(panel, true);
  }
}

void testsplash::TryAgainFunction() {
  if (mayPass()) {
    setShown(panel, false);
    schedule("levelload", kLoadDelay);
  } else {
    setGameTimeScale(engine(), 1);
    setShown(panel, true);
    schedule("Loadinggg", kPollDelay);
  }
}

// Closes the polling loop: a failed check in TryAgainFunction() schedules this call again.
void testsplash::Loadinggg() { TryAgainFunction(); }

void testsplash::QuitFunction() { fo::services::requestQuit(); }

// When no document comes back the clips are not warmed, and levelload() still asks for the scene.
void testsplash::preloadMenu() {
  if (const fo::DataDoc* menu = engine().scenes().preloadScene(levels::kMenuScene)) fo::warmClipsOnAwake(menu->root());
}

void testsplash::levelload() { engine().scenes().loadScene(levels::kMenuScene); }

}  // namespace game
