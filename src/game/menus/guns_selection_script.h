#pragma once
// The gun shop, first panel of the gun selection screen: browse the guns on
// the preview, buy them with cash, switch auto-fire, start the chosen
// level. Its creation also writes the store's main first-run values (cash,
// gold, auto-fire, gun ownership). The gun shown stays in gunsNumber; the
// level hands out its own guns.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"
#include "platform/ui/text.h"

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

  std::vector<fo::ObjectRef> guns;  // preview model of gun n, from 0
  static inline int gunsNumber = 0;  // gun shown in the shop, from 0
  fo::ObjectRef buyButton, selectButton;  // exactly one shows
  fo::ObjectRef notNoughCash;
  int cash = 0;  // the shop's copy of "CurrentCash"
  std::vector<int> gunPrice;  // cash, by gun
  static inline bool isAutoFire = true;
  fo::ObjectRef gunPanel;
  static inline bool isSniperGun = false;
  std::vector<int> gunValue;  // read by nothing
  fo::Ref<fo::AudioSource> buttonSound;
  fo::Ref<fo::Text> buyText;  // price of the gun shown

  struct Opening {
    bool firstRun;  // the shop shows gun 0 with its select button
    int32_t cash;   // the shop's own copy of the balance
  };
  // The store side of the shop's creation with `gunCount` guns: first-run
  // values, the gold rewrite, the shown gun, the auto-fire normalisation and
  // the unlock keys 0 .. gunCount.
  static Opening openShop(int gunCount);

  static void describe(fo::TypeBuilder<GunsSelectionScript>& t);

  void onCreate() override;

  void GunNumberSetting(int gunNumbr);  // 1-based, as the gun buttons pass it
  void CheckForUnlockBike(int gNumber);  // the argument is not used
  void BuyGun();
  void HideNotEnoughCash();
  void IsAutoFireFunction(bool isAuto);
  void EnableScopes();
  void LoadNextLevel();

 private:
  void showGun(int n);
  int tempChnagesNumber = 0;  // gun shown before the last browse
  bool isGunNumberChanged = false;  // read by nothing
};

}  // namespace game
