#pragma once
// The scope panel of the gun selection screen: browse scopes on the gun
// preview, buy them, choose one ("SelectedScope", which every gun in a level
// mounts). It also leads to the gun, silencer and magazine panels, and on
// the way out shows the chosen scope on the preview, or hides it on guns
// that take no scope. Scope 0 stands for none and is always owned.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"
#include "platform/ui/text.h"

namespace game {

class GunsSelectionScript;
namespace shop { struct ItemShelf; }

class ScopeSelectionScript : public fo::Component {
 public:
  static constexpr const char* kSelectedScope = "SelectedScope";
  static constexpr const char* kScopeUnlocked = "scopeUnlocked";  // + n, n = 0 .. scope count

  std::vector<fo::ObjectRef> scopes;  // scope models on the preview; entry s = scope s
  fo::ObjectRef buyButton, selectButton;  // exactly one shows
  fo::ObjectRef notNoughCash;
  std::vector<int> scopePrice;  // cash, by scope
  static inline bool isAutoFire = true;  // read by nothing
  fo::ObjectRef gunPanel, scopePanel, silencerPanel, magzenePanel;
  static inline int scopeNumber = 0;  // on display; after any panel change, the chosen scope
  fo::Ref<game::GunsSelectionScript> GunsSelectionScript;  // read by nothing
  fo::Ref<fo::AudioSource> buttonSound;
  fo::Ref<fo::Text> buyText;  // price of the scope shown
  // Guns (GunsSelectionScript.gunsNumber) that take no scope: the chosen
  // scope is hidden on them when the player leaves the panel.
  std::vector<int> gunsWithoutScope = {2, 3, 4, 9, 12, 13, 14, 15, 18, 20, 21, 24, 25, 26};

  // The store side of the shop's start: returns true on first run (scope 0
  // shown with its select button), else sets scopeNumber from the store.
  static bool openShop(int scopeCount);

  static void describe(fo::TypeBuilder<ScopeSelectionScript>& t);

  void onStart() override;

  void ScopeNumberSetting(int scopeNumbr);  // 0-based, 0 = none
  void CheckForUnlockBike(int gNumber);     // the argument is not used
  void BuyScopes();
  void SelectScopeNumber();
  void EnableGuns();
  void EnableMagzines();
  void EnableSilencers();
  void HideScopeForSniper();
  void EnableScopeForGuns();
  void HideNotEnoughCash();
  void IsAutoFireFunction(bool isAuto);

 private:
  shop::ItemShelf shelf();
  void showPanel(const fo::ObjectRef& panel);
  void resetPreview();
  int tempCash = 0;  // the balance during a purchase
};

}  // namespace game
