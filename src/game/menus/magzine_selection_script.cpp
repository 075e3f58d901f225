/*
 * Sells magazine upgrades one level at a time and leads to the neighbouring panels. The static
 * howManyTimesUpgraded carries the level: openShop loads it, a purchase raises and stores it, and
 * showLevel turns it into markers and buttons. The exits to other panels go through leaveFor and
 * change no level.
 */
#include "game/menus/magzine_selection_script.h"

#include "game/flow/presentation.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/shop_steps.h"
#include "platform/store/current_store.h"

namespace game {

void MagzineSelectionScript::describe(fo::TypeBuilder<MagzineSelectionScript>& t) {
  using M = MagzineSelectionScript;
  t.name("MagzineSelectionScript")
      .field("magNum", &M::magNum)
      .field("magzenePrice", &M::magzenePrice)
      .field("upgradeObjects", &M::upgradeObjects, fo::Required)
      .field("buyMagzeneutton", &M::buyMagzeneutton, fo::Required)
      .field("selectMagzineButton", &M::selectMagzineButton, fo::Required)
      .field("magzinePanel", &M::magzinePanel, fo::Required)
      .field("silencerPanel", &M::silencerPanel, fo::Required)
      .field("scopePanel", &M::scopePanel, fo::Required)
      .field("gunPanel", &M::gunPanel, fo::Required)
      .field("notEnoughCash", &M::notEnoughCash, fo::Required)
      .field("buttonSound", &M::buttonSound, fo::Required)
      .field("buyText", &M::buyText, fo::Required)
      .op("MagzenePurchaseLogic", &M::MagzenePurchaseLogic)
      .op("SelectMagzineButton", &M::SelectMagzineButton)
      .op("EnableGunsFromMagzines", &M::EnableGunsFromMagzines)
      .op("EnableScopesFromMagzines", &M::EnableScopesFromMagzines)
      .op("EnableSilencerFromMagzines", &M::EnableSilencerFromMagzines)
      .op("BackButtonScope", &M::BackButtonScope);
}

void MagzineSelectionScript::onStart() {
  // openShop sets the level that showLevel then draws, so it has to run first.
  if (openShop()) shop::setModelShown(upgradeObjects, 0, true);
  showLevel();
}

// Markers are only ever shown here: the level never goes down.
void MagzineSelectionScript::showLevel() {
  // The bound is inclusive because marker 0 stands for no upgrade: level 2 shows markers 0, 1 and
  // 2, and level 4 shows five.
  for (int i = 0; i <= howManyTimesUpgraded; ++i) shop::setModelShown(upgradeObjects, i, true);
  if (howManyTimesUpgraded == kMaxUpgrades) {
    setShown(buyMagzeneutton, false);
    setShown(selectMagzineButton, true);
  } else {
    setShown(selectMagzineButton, false);
  }
  showNumber(buyText, magzenePrice);
}

void MagzineSelectionScript::MagzenePurchaseLogic() {
  playSound(buttonSound);
  // There is no fifth upgrade: the hidden buy button is not the only guard,
  // since a level past 4 has no clip size.
  if (howManyTimesUpgraded >= kMaxUpgrades) return;
  tempCash = fo::store().getInt(GunsSelectionScript::kCurrentCash);
  // A refused payment returns before the level is raised, so the level in memory and the stored
  // one stay as they were.
  if (!shop::pay(&magzenePrice, notEnoughCash)) return;
  ++howManyTimesUpgraded;
  shop::refreshMenuCash();
  fo::store().setInt(kMagzenesize, howManyTimesUpgraded);
  // From level 3, one purchase stores 4, hides the buy button and lets showLevel bring up the
  // select button with the last marker.
  if (howManyTimesUpgraded == kMaxUpgrades) setShown(buyMagzeneutton, false);
  showLevel();
}

void MagzineSelectionScript::leaveFor(const fo::ObjectRef& panel) {
  playSound(buttonSound);
  setShown(panel, true);
  setShown(magzinePanel, false);
}

void MagzineSelectionScript::SelectMagzineButton() { leaveFor(gunPanel); }
void MagzineSelectionScript::EnableGunsFromMagzines() { leaveFor(gunPanel); }
void MagzineSelectionScript::EnableScopesFromMagzines() { leaveFor(scopePanel); }
void MagzineSelectionScript::EnableSilencerFromMagzines() { leaveFor(silencerPanel); }

void MagzineSelectionScript::BackButtonScope() {
  playSound(buttonSound);
  // Stores the level again and switches no panel, unlike the exits above.
  fo::store().setInt(kMagzenesize, howManyTimesUpgraded);
}

}  // namespace game
