#pragma once
// The gun shop's progress keys, class-wide state and first-run writes. The
// shop's browsing and buying are built with the menu scene.
#include <cstdint>

#include "platform/engine/component.h"

namespace game {

class GunsSelectionScript : public fo::Component {
 public:
  static constexpr const char* kCurrentCash = "CurrentCash";
  static constexpr const char* kCurrentGold = "CurrentGold";
  static constexpr const char* kSelectedGuns = "SelectedGuns";  // also the shop's first-run marker
  static constexpr const char* kIsAutoFireSet = "isAutoFireSet";
  static constexpr const char* kGunUnlocked = "gunUnlocked";  // + n, n = 0 .. gun count
  static constexpr int32_t kFirstCash = 1000;
  static constexpr int32_t kFirstGold = 5;

  static inline int gunsNumber = 0;   // gun shown in the shop, from 0
  static inline bool isAutoFire = true;
  static inline bool isSniperGun = false;

  struct Opening {
    bool firstRun;  // the shop shows gun 0 with its select button
    int32_t cash;   // the shop's own copy of the balance
  };
  // The store side of the shop's creation with `gunCount` guns: first-run
  // values, the gold rewrite, the shown gun, the auto-fire normalisation and
  // the unlock keys 0 .. gunCount.
  static Opening openShop(int gunCount);
};

}  // namespace game
