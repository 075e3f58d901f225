#pragma once
// The splash gate of the boot scene: with an internet connection it opens
// the menu scene 0.2 s after start; without one it shows the no-internet
// panel and waits for a button. After a try-again it polls every 1.2 s until
// the connection is back, then opens the menu 0.2 s later. The connection
// serves the adverts alone: with adverts switched off the gate always opens.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace game {

class testsplash : public fo::Component {
 public:
  static constexpr float kLoadDelay = 0.2f;  // game seconds before the menu loads
  static constexpr float kPollDelay = 1.2f;  // game seconds between connection checks
  // Once the splash is on screen, the menu's file is read and its music
  // rendered, so the menu opens without waiting for them.
  static constexpr float kPreloadDelay = 0.05f;

  fo::ObjectRef panel;  // no-internet panel with the try-again and quit buttons

  static void describe(fo::TypeBuilder<testsplash>& t);

  void onCreate() override;
  void TryAgainFunction();
  void QuitFunction();
  void levelload();
  void preloadMenu();
  void Loadinggg();
};

}  // namespace game
