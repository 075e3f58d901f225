/*
 * Runs the scope shop by handing one description of its shelf, built by shelf(), to the shared
 * shop steps that browse, pay, keep and show items. onStart() opens the shelf from the store;
 * after that the scene's buttons call the ops. Leaving for another panel goes through showPanel(),
 * which also resets the preview for the gun on display. The class-wide scopeNumber is the scope
 * that buying and selecting act on.
 */
#include "game/menus/scope_selection_script.h"

#include <algorithm>

#include "game/flow/presentation.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/item_shelf.h"
#include "game/menus/shop_steps.h"
#include "platform/store/current_store.h"

namespace game {

// The fields without fo::Required are scopePrice and gunsWithoutScope; the latter has a default
// list in the header.
void ScopeSelectionScript::describe(fo::TypeBuilder<ScopeSelectionScript>& t) {
  using S = ScopeSelectionScript;
  t.name("ScopeSelectionScript")
      .field("scopes", &S::scopes, fo::Required)
      .field("buyButton", &S::buyButton, fo::Required)
      .field("selectButton", &S::selectButton, fo::Required)
      .field("notNoughCash", &S::notNoughCash, fo::Required)
      .field("scopePrice", &S::scopePrice)
      .field("gunPanel", &S::gunPanel, fo::Required)
      .field("scopePanel", &S::scopePanel, fo::Required)
      .field("silencerPanel", &S::silencerPanel, fo::Required)
      .field("magzenePanel", &S::magzenePanel, fo::Required)
      .field("GunsSelectionScript", &S::GunsSelectionScript, fo::Required)
      .field("buttonSound", &S::buttonSound, fo::Required)
      .field("buyText", &S::buyText, fo::Required)
      .field("gunsWithoutScope", &S::gunsWithoutScope)
      .op("ScopeNumberSetting", &S::ScopeNumberSetting)
      .op("CheckForUnlockBike", &S::CheckForUnlockBike)
      .op("BuyScopes", &S::BuyScopes)
      .op("SelectScopeNumber", &S::SelectScopeNumber)
      .op("EnableGuns", &S::EnableGuns)
      .op("EnableMagzines", &S::EnableMagzines)
      .op("EnableSilencers", &S::EnableSilencers)
      .op("HideScopeForSniper", &S::HideScopeForSniper)
      .op("EnableScopeForGuns", &S::EnableScopeForGuns)
      .op("HideNotEnoughCash", &S::HideNotEnoughCash)
      .op("IsAutoFireFunction", &S::IsAutoFireFunction);
}

// Filled by position, so the order here must match ItemShelf.
shop::ItemShelf ScopeSelectionScript::shelf() {
  return {"scope", kSelectedScope, kScopeUnlocked, scopes, buyButton, selectButton, scopePrice, buyText, scopeNumber};
}

void ScopeSelectionScript::onStart() {
  isAutoFire = true;
  // openShop() tells whether this is the first run. The count it gets includes scope 0, which
  // stands for none.
  shop::openShelf(shelf(), openShop(static_cast<int>(scopes.size())));
}

void ScopeSelectionScript::ScopeNumberSetting(int scopeNumbr) {
  playSound(buttonSound);
  shop::browse(shelf(), scopeNumbr);
}

void ScopeSelectionScript::CheckForUnlockBike(int) { shop::showBuyOrSelect(shelf()); }

void ScopeSelectionScript::BuyScopes() {
  playSound(buttonSound);
  tempCash = fo::store().getInt(GunsSelectionScript::kCurrentCash);
  // Payment comes first: when it fails, the scope is not kept and the menu's cash display is not
  // refreshed.
  if (!shop::pay(shelf(), notNoughCash)) return;
  shop::keep(shelf());
  shop::refreshMenuCash();
}

void ScopeSelectionScript::SelectScopeNumber() {
  playSound(buttonSound);
  // Stored before the panel changes, because that change puts the preview back to the chosen scope
  // and would otherwise drop the one being browsed.
  fo::store().setInt(kSelectedScope, scopeNumber);
  EnableGuns();
  shop::resetPreview(shelf(), true);
}

void ScopeSelectionScript::showPanel(const fo::ObjectRef& panel) {
  playSound(buttonSound);
  // Panels are matched by address, so the argument must be one of these four fields itself; a copy
  // would match none and hide all four.
  for (const fo::ObjectRef* p : {&gunPanel, &scopePanel, &silencerPanel, &magzenePanel}) setShown(*p, p == &panel);
  resetPreview();
}

void ScopeSelectionScript::EnableGuns() { showPanel(gunPanel); }
void ScopeSelectionScript::EnableMagzines() { showPanel(magzenePanel); }
void ScopeSelectionScript::EnableSilencers() { showPanel(silencerPanel); }

void ScopeSelectionScript::resetPreview() {
  // True when the search runs to the end of the list. With the default list, gun 4 is found and
  // takes no scope, while gun 5 is not found and takes one.
  const bool takesScope =
      std::find(gunsWithoutScope.begin(), gunsWithoutScope.end(), GunsSelectionScript::gunsNumber) ==
      gunsWithoutScope.end();
  shop::resetPreview(shelf(), takesScope);
}

void ScopeSelectionScript::HideScopeForSniper() {
  playSound(buttonSound);
  // Only the models are handed over, not scopeNumber, so EnableScopeForGuns() can show the same
  // scope again.
  shop::hideAll(scopes);
}

void ScopeSelectionScript::EnableScopeForGuns() {
  playSound(buttonSound);
  shop::setModelShown(scopes, scopeNumber, true);
}

void ScopeSelectionScript::HideNotEnoughCash() {
  playSound(buttonSound);
  setShown(notNoughCash, false);
  // The shops' panels are hidden while the message is up, so closing it must also bring them back.
  shop::menuEnableGuns();
}

void ScopeSelectionScript::IsAutoFireFunction(bool isAuto) {
  playSound(buttonSound);
  isAutoFire = isAuto;
}

}  // namespace game
