#pragma once
// The magazine panel of the gun selection screen: up to four upgrades, one
// after another at one price. The level reached ("magzenesize", held in
// howManyTimesUpgraded) sets the clip size of every gun in a level; a row
// of five markers shows it.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"
#include "platform/ui/text.h"

namespace game {

class MagzineSelectionScript : public fo::Component {
 public:
  static constexpr const char* kMagzenesize = "magzenesize";  // upgrades bought, 0..4
  static constexpr int kMaxUpgrades = 4;

  static inline int howManyTimesUpgraded = 0;  // magazine level, 0..4
  int magNum = 0;  // read by nothing
  int magzenePrice = 0;  // cash, one upgrade
  std::vector<fo::ObjectRef> upgradeObjects;  // marker i shows once level i is reached
  fo::ObjectRef buyMagzeneutton;
  fo::ObjectRef selectMagzineButton;  // shown at level 4 only
  fo::ObjectRef magzinePanel, silencerPanel, scopePanel, gunPanel;
  fo::ObjectRef notEnoughCash;
  fo::Ref<fo::AudioSource> buttonSound;
  fo::Ref<fo::Text> buyText;  // the upgrade's price

  // First run writes 0 and returns true; otherwise sets
  // howManyTimesUpgraded from the store and writes it back.
  static bool openShop();

  static void describe(fo::TypeBuilder<MagzineSelectionScript>& t);

  void onStart() override;

  void MagzenePurchaseLogic();
  void SelectMagzineButton();
  void EnableGunsFromMagzines();
  void EnableScopesFromMagzines();
  void EnableSilencerFromMagzines();
  void BackButtonScope();

 private:
  void leaveFor(const fo::ObjectRef& panel);
  void showLevel();
  int temp = 0;      // read by nothing
  int tempCash = 0;  // the balance during a purchase
};

}  // namespace game
