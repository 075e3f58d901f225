#pragma once
// The animal-hunt menu's and store's progress keys. Their panels and store
// pages are built with the hunt menu scene.
#include <array>

#include "platform/engine/component.h"

namespace game {

class mainmenu : public fo::Component {
 public:
  // The chosen animal: choosing one sets its key to 1 and the other seven to 0.
  static constexpr std::array<const char*, 8> kAnimals = {"lion", "stag", "gazelle", "elephant",
                                                          "bear", "boar", "wolf", "rhinoceros"};
  static constexpr const char* kLionsLevelOpen = "lionslevelopen";  // highest open hunt level
  static constexpr const char* kRemoveAds = "removeads";
  static constexpr const char* kLevelsMenu = "levelsmenu";  // reopen the animal panel at start
  static constexpr const char* kLevelOneTut = "levelOneTut";  // first hunt tutorial seen

  // First run: "levelOneTut" = 0 when absent; true when it wrote.
  static bool initialiseProgressKeys();
};

class storescreen : public fo::Component {
 public:
  static constexpr const char* kTotalPoints = "totalpoints";
  // 1 = owned in the hunt store.
  static constexpr std::array<const char*, 4> kOwned = {"shotgun", "ak47", "m4", "sniper"};
  // 1 = chosen in the hunt store.
  static constexpr std::array<const char*, 4> kChosen = {"Gun2", "Gun3", "Gun4", "Gun5"};
};

}  // namespace game
