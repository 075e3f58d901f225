#include "game/flow/testsplash.h"

#include "game/flow/level_catalogue.h"
#include "game/flow/presentation.h"
#include "platform/app/quit.h"
#include "platform/app/reachability.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace game {

void testsplash::describe(fo::TypeBuilder<testsplash>& t) {
  t.name("testsplash")
      .field("panel", &testsplash::panel, fo::Required)
      .op("TryAgainFunction", &testsplash::TryAgainFunction)
      .op("QuitFunction", &testsplash::QuitFunction)
      .op("levelload", &testsplash::levelload)
      .op("Loadinggg", &testsplash::Loadinggg);
}

void testsplash::onCreate() {
  if (fo::services::internetReachable()) {
    setShown(panel, false);
    schedule("levelload", kLoadDelay);
    engine().setTimeScale(1);
  } else {
    engine().setTimeScale(1);
    setShown(panel, true);
  }
}

void testsplash::TryAgainFunction() {
  if (fo::services::internetReachable()) {
    setShown(panel, false);
    schedule("levelload", kLoadDelay);
  } else {
    engine().setTimeScale(1);
    setShown(panel, true);
    schedule("Loadinggg", kPollDelay);
  }
}

void testsplash::Loadinggg() { TryAgainFunction(); }

void testsplash::QuitFunction() { fo::services::requestQuit(); }

void testsplash::levelload() { engine().scenes().loadScene(levels::kMenuScene); }

}  // namespace game
