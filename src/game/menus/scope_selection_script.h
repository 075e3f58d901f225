#pragma once
// The scope, silencer and magazine shops' progress keys, class-wide state
// and first-run writes. Their browsing and buying are built with the menu
// scene. Item 0 of the scope and silencer shops stands for none.
#include "platform/engine/component.h"

namespace game {

class ScopeSelectionScript : public fo::Component {
 public:
  static constexpr const char* kSelectedScope = "SelectedScope";
  static constexpr const char* kScopeUnlocked = "scopeUnlocked";  // + n, n = 0 .. scope count

  static inline int scopeNumber = 0;
  static inline bool isAutoFire = true;

  // The store side of the shop's start: returns true on first run (scope 0
  // shown with its select button), else sets scopeNumber from the store.
  static bool openShop(int scopeCount);
};

class SilencerSelectionScript : public fo::Component {
 public:
  static constexpr const char* kSelectedSilencer = "SelectedSilencer";
  static constexpr const char* kSilencerUnlocked = "silencerUnlocked";  // + n, n = 0 .. silencer count

  static inline int silencerNumber = 0;

  static bool openShop(int silencerCount);  // as ScopeSelectionScript::openShop
};

class MagzineSelectionScript : public fo::Component {
 public:
  static constexpr const char* kMagzenesize = "magzenesize";  // upgrades bought, 0..4

  static inline int howManyTimesUpgraded = 0;

  // First run writes 0 and returns true; otherwise sets
  // howManyTimesUpgraded from the store and writes it back.
  static bool openShop();
};

}  // namespace game
