#pragma once
// The menu component's class-wide hand-off to the levels and its progress
// keys. The menu's panels and buttons are built with the menu scene; what
// lives here now is what the level flow reads and writes.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"

namespace game {

class MainMenuShooting : public fo::Component {
 public:
  // "Levels" + m, m = 1..4: highest level completed in mode m; 0 = none.
  static constexpr const char* kLevels = "Levels";
  static constexpr int kFirstRunModes = 4;

  static inline int modeNum = 0;              // 1 easy, 2 challenge, 3 zombie
  static inline int totalEnemiesInLevel = 0;  // enemies the level starts with
  static inline bool isMusicOn = true;
  static inline bool isSoundOn = true;
  static inline bool isGuns = false;  // open the gun selection when the menu starts
  static inline bool isSetting = false;
  static inline fo::Ref<MainMenuShooting> ins;

  // Whether the last rewarded-video request asked for cash (else gold).
  bool isCashRewarded = false;

  static void describe(fo::TypeBuilder<MainMenuShooting>& t) { t.name("MainMenuShooting"); }

  // First run, marker "Levels1": when absent writes "Levels1" .. "Levels4"
  // = 0 and returns true (the menu then shows its daily-reward panel).
  static bool initialiseProgressKeys();
};

}  // namespace game
