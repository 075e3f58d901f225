#pragma once
// The silencer panel of the gun selection screen, built like the scope
// panel: browse, buy and choose a silencer ("SelectedSilencer", mounted on
// every gun in a level; silencerNumber picks the gun's fire sound).
// Silencer 0 stands for none and is always owned; unlike the scope, the
// chosen silencer shows on every gun.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"
#include "platform/ui/text.h"

namespace game {

namespace shop { struct ItemShelf; }

class SilencerSelectionScript : public fo::Component {
 public:
  static constexpr const char* kSelectedSilencer = "SelectedSilencer";
  static constexpr const char* kSilencerUnlocked = "silencerUnlocked";  // + n, n = 0 .. silencer count

  std::vector<fo::ObjectRef> silencers;  // silencer models on the preview; entry s = silencer s
  fo::ObjectRef buyButton, selectButton;  // exactly one shows
  fo::ObjectRef notNoughCash;
  std::vector<int> silencerPrice;  // cash, by silencer
  static inline int silencerNumber = 0;  // on display; after any panel change, the chosen one
  fo::ObjectRef GunsPanel, magzinesPanel, scopePanel, silencerPanel;
  fo::Ref<fo::AudioSource> buttonSound;
  fo::Ref<fo::Text> buyText;  // price of the silencer shown

  static bool openShop(int silencerCount);  // as ScopeSelectionScript::openShop

  static void describe(fo::TypeBuilder<SilencerSelectionScript>& t);

  void onStart() override;

  void SilencerNumberSetting(int silencerNumbr);  // 0 = none
  void CheckForUnlockSilencer(int gNumber);       // the argument is not used
  void BuySilencer();
  void SelectSilencerNumber();
  void EnableScope();
  void EnableGuns();
  void SelectMagzines();

 private:
  shop::ItemShelf shelf();
  void resetPreview();
  int tempCash = 0;  // the balance during a purchase
};

}  // namespace game
