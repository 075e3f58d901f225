/*
 * Runs the gun shop: it takes the balance, the shown gun and the auto-fire choice from the store,
 * shows one preview model at a time and sells guns. openShop does the store work before onCreate
 * touches the scene, and creation and browsing both go through showGun. The static gunsNumber
 * links the steps, since ownership, price and the stat bars are looked up by it. A purchase writes
 * the balance and the unlock key to the store, whereas browsing changes only gunsNumber.
 */
#include "game/menus/guns_selection_script.h"

#include "game/flow/ad_request.h"
#include "game/flow/level_catalogue.h"
#include "game/flow/presentation.h"
#include "game/flow/progress.h"
#include "game/menus/guns_detail_random.h"
#include "game/menus/main_menu_shooting.h"
#include "game/menus/shop_steps.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/store/current_store.h"

namespace game {

void GunsSelectionScript::describe(fo::TypeBuilder<GunsSelectionScript>& t) {
  t.name("GunsSelectionScript")
      .field("guns", &GunsSelectionScript::guns, fo::Required)
      .field("buyButton", &GunsSelectionScript::buyButton, fo::Required)
      .field("selectButton", &GunsSelectionScript::selectButton, fo::Required)
      .field("notNoughCash", &GunsSelectionScript::notNoughCash, fo::Required)
      .field("cash", &GunsSelectionScript::cash)
      .field("gunPrice", &GunsSelectionScript::gunPrice)
      .field("gunPanel", &GunsSelectionScript::gunPanel, fo::Required)
      .field("gunValue", &GunsSelectionScript::gunValue)
      .field("buttonSound", &GunsSelectionScript::buttonSound, fo::Required)
      .field("buyText", &GunsSelectionScript::buyText, fo::Required)
      .op("GunNumberSetting", &GunsSelectionScript::GunNumberSetting)
      .op("CheckForUnlockBike", &GunsSelectionScript::CheckForUnlockBike)
      .op("BuyGun", &GunsSelectionScript::BuyGun)
      .op("HideNotEnoughCash", &GunsSelectionScript::HideNotEnoughCash)
      .op("IsAutoFireFunction", &GunsSelectionScript::IsAutoFireFunction)
      .op("EnableScopes", &GunsSelectionScript::EnableScopes)
      .op("LoadNextLevel", &GunsSelectionScript::LoadNextLevel);
}

GunsSelectionScript::Opening GunsSelectionScript::openShop(int gunCount) {
  fo::Store& s = fo::store();
  Opening o{};
  // A missing selection key means a first run: gun 0, 1000 cash and 5 gold are written along with
  // auto-fire off.
  if (!s.hasKey(kSelectedGuns)) {
    s.setInt(kIsAutoFireSet, 0);
    s.setInt(kSelectedGuns, 0);
    gunsNumber = 0;
    o = {true, kFirstCash};
    s.setInt(kCurrentCash, kFirstCash);
    s.setInt(kCurrentGold, kFirstGold);
  } else {
    s.setInt(kCurrentGold, s.getInt(kCurrentGold));
    o = {false, s.getInt(kCurrentCash)};
    gunsNumber = s.getInt(kSelectedGuns);
  }
  // Read after the branch above, so that on a first run the 0 just written is already in the
  // store.
  isAutoFire = progress::readAutoFire();
  progress::initialiseUnlocks(kGunUnlocked, gunCount);
  return o;
}

void GunsSelectionScript::onCreate() {
  const Opening opening = openShop(static_cast<int>(guns.size()));
  cash = opening.cash;
  // The stored number may not suit the current gun list, so it goes through fitItem before it
  // serves as an index.
  gunsNumber = shop::fitItem(gunsNumber, guns.size(), "SelectedGuns");
  shop::hideAll(guns);
  showGun(gunsNumber);
  shop::refreshMenuCash();
}

// The gun on the preview with its buy or select button and its price.
void GunsSelectionScript::showGun(int n) {
  shop::setModelShown(guns, n, true);
  // The check reads gunsNumber and ignores n, so callers must set gunsNumber before calling
  // showGun.
  CheckForUnlockBike(n);
  shop::showPrice(buyText, gunPrice, n, "gun");
}

void GunsSelectionScript::GunNumberSetting(int gunNumbr) {
  tempChnagesNumber = gunsNumber;
  playSound(buttonSound);
  // The old model is hidden before the new one is shown. Pressing the button of the gun already on
  // display would otherwise leave it hidden.
  shop::setModelShown(guns, tempChnagesNumber, false);
  // Buttons count from 1 and the list from 0: button 3 asks for gun 2.
  gunsNumber = shop::fitItem(gunNumbr - 1, guns.size(), "gun button");
  showGun(gunsNumber);
  if (gunsNumber != tempChnagesNumber)
    if (GunsDetailRandom* bars = GunsDetailRandom::ins.get()) bars->CheckGunValue();
}

void GunsSelectionScript::CheckForUnlockBike(int) {
  const bool own = shop::owned(kGunUnlocked, gunsNumber);
  setShown(buyButton, !own);
  setShown(selectButton, own);
}

void GunsSelectionScript::BuyGun() {
  playSound(buttonSound);
  cash = fo::store().getInt(kCurrentCash);
  if (!shop::pay(shop::priceOf(gunPrice, gunsNumber, "gun"), notNoughCash)) return;
  setShown(buyButton, false);
  setShown(selectButton, true);
  // pay has changed the stored balance, so the copy is read again: 1000 less a price of 400 gives
  // 600.
  cash = fo::store().getInt(kCurrentCash);
  shop::refreshMenuCash();
  fo::store().setInt(fo::Store::key(kGunUnlocked, gunsNumber), 1);
}

void GunsSelectionScript::HideNotEnoughCash() {
  playSound(buttonSound);
  setShown(notNoughCash, false);
  shop::menuEnableGuns();
}

void GunsSelectionScript::IsAutoFireFunction(bool isAuto) {
  isAutoFire = isAuto;
  playSound(buttonSound);
  fo::store().setInt(kIsAutoFireSet, isAuto ? 1 : 0);
}

void GunsSelectionScript::EnableScopes() {
  playSound(buttonSound);
  setShown(gunPanel, false);
}

// Needs the main menu: without one the start stops at its first step, and
// the engine reports the missing menu.
void GunsSelectionScript::LoadNextLevel() {
  playSound(buttonSound);
  MainMenuShooting& menu = *MainMenuShooting::ins;
  // The loading screen goes up before the models are hidden and the scene change is asked for.
  setShown(menu.loadingScreen, true);
  menu.HideGuns();
  engine().scenes().loadScene(levels::gunShopScene());
  requestAd(&_ads_manager::_show_admob_interstitial_Ad);  // dropped when there is no ad manager
}

}  // namespace game
