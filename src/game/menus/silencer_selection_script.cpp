/*
 * Runs the silencer panel by packing its fields and store keys into a shelf and handing that to
 * the shared shop functions. Each action builds a new shelf, so what lasts between calls is the
 * store and the static silencerNumber, not the shelf. Browsing, buying and the check for the buy
 * or select button work on that shelf, while the ways off the panel switch panels and then reset
 * the preview.
 */
#include "game/menus/silencer_selection_script.h"

#include "game/flow/presentation.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/item_shelf.h"
#include "game/menus/shop_steps.h"
#include "platform/engine/log.h"
#include "platform/store/current_store.h"

namespace game {

void SilencerSelectionScript::describe(fo::TypeBuilder<SilencerSelectionScript>& t) {
  using S = SilencerSelectionScript;
  // Fields and operations are registered under these strings, so a member renamed in C++ keeps its
  // registered name unless the string changes too. silencerPrice is the one field not marked
  // Required.
  t.name("SilencerSelectionScript")
      .field("silencers", &S::silencers, fo::Required)
      .field("buyButton", &S::buyButton, fo::Required)
      .field("selectButton", &S::selectButton, fo::Required)
      .field("notNoughCash", &S::notNoughCash, fo::Required)
      .field("silencerPrice", &S::silencerPrice)
      .field("GunsPanel", &S::GunsPanel, fo::Required)
      .field("magzinesPanel", &S::magzinesPanel, fo::Required)
      .field("scopePanel", &S::scopePanel, fo::Required)
      .field("silencerPanel", &S::silencerPanel, fo::Required)
      .field("buttonSound", &S::buttonSound, fo::Required)
      .field("buyText", &S::buyText, fo::Required)
      .op("SilencerNumberSetting", &S::SilencerNumberSetting)
      .op("CheckForUnlockSilencer", &S::CheckForUnlockSilencer)
      .op("BuySilencer", &S::BuySilencer)
      .op("SelectSilencerNumber", &S::SelectSilencerNumber)
      .op("EnableScope", &S::EnableScope)
      .op("EnableGuns", &S::EnableGuns)
      .op("SelectMagzines", &S::SelectMagzines);
}

// The values are given by position, so their order must follow shop::ItemShelf. buyButton and
// selectButton have the same type, as do the two store keys, so swapping either pair would still
// compile.
shop::ItemShelf SilencerSelectionScript::shelf() {
  return {"silencer", kSelectedSilencer, kSilencerUnlocked, silencers, buyButton, selectButton,
          silencerPrice, buyText, silencerNumber};
}

void SilencerSelectionScript::onStart() {
  shop::openShelf(shelf(), openShop(static_cast<int>(silencers.size())));
}

void SilencerSelectionScript::SilencerNumberSetting(int silencerNumbr) {
  playSound(buttonSound);
  shop::browse(shelf(), silencerNumbr);
  fo::log::debug("SilencerNumber", silencerNumber);
}

// The silencer checked is the one in silencerNumber, which the shelf carries, so it has to be
// picked beforehand through SilencerNumberSetting and not through the argument.
void SilencerSelectionScript::CheckForUnlockSilencer(int) {
  shop::showBuyOrSelect(shelf());
  fo::log::debug("SilencerNumber", silencerNumber);
}

void SilencerSelectionScript::BuySilencer() {
  playSound(buttonSound);
  // Read before pay, so tempCash holds the balance as it stood before the purchase.
  tempCash = fo::store().getInt(GunsSelectionScript::kCurrentCash);
  // Payment decides everything after it: a refusal returns here, so the cash display is not
  // refreshed and keep is not reached. The button sound has already played by then.
  if (!shop::pay(shelf(), notNoughCash)) return;
  shop::refreshMenuCash();
  shop::keep(shelf());
  fo::log::debug("SelectedSilencer ", fo::store().getInt(kSelectedSilencer));
}

// The choice is already stored by browsing or buying; select only leads back.
void SilencerSelectionScript::SelectSilencerNumber() {
  playSound(buttonSound);
  setShown(GunsPanel, true);
  setShown(silencerPanel, false);
  resetPreview();
}

// Hides GunsPanel as well as this panel, so of the three panels it sets only the scope panel is
// left showing.
void SilencerSelectionScript::EnableScope() {
  playSound(buttonSound);
  setShown(scopePanel, true);
  setShown(GunsPanel, false);
  setShown(silencerPanel, false);
  resetPreview();
}

// Unlike SelectSilencerNumber, this also hides scopePanel, so the guns panel does not share the
// screen with it.
void SilencerSelectionScript::EnableGuns() {
  playSound(buttonSound);
  setShown(scopePanel, false);
  setShown(GunsPanel, true);
  setShown(silencerPanel, false);
  resetPreview();
}

// Leaves GunsPanel and scopePanel as they are; only this panel gives way to the magazine one.
void SilencerSelectionScript::SelectMagzines() {
  playSound(buttonSound);
  setShown(magzinesPanel, true);
  setShown(silencerPanel, false);
  resetPreview();
}

// The four ways off the panel call this last, after the panels are switched. A new way off needs
// the call too, because silencerNumber is expected to be the chosen silencer again after a panel
// change.
void SilencerSelectionScript::resetPreview() { shop::resetPreview(shelf(), true); }

}  // namespace game
