/*
 * Bounds-checks item numbers before they touch a list, so a bad one is skipped, replaced by 0 or
 * treated as not for sale. A price travels as a pointer: priceOf yields it or null, and showPrice
 * and pay both take null to mean "no price". Balance and unlocks are read from the store on each
 * call and the menu is looked up each time, so no copy here can go stale.
 */
#include "game/menus/shop_steps.h"

#include <string>

#include "game/flow/presentation.h"
#include "game/flow/progress.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/store/current_store.h"

namespace game::shop {

void hideAll(const std::vector<fo::ObjectRef>& models) {
  for (const fo::ObjectRef& m : models) setShown(m, false);
}

void setModelShown(const std::vector<fo::ObjectRef>& models, int n, bool on) {
  if (n >= 0 && static_cast<size_t>(n) < models.size()) setShown(models[static_cast<size_t>(n)], on);
}

int fitItem(int n, size_t count, std::string_view what) {
  if (n >= 0 && static_cast<size_t>(n) < count) return n;
  // The key holds only `what`, so a second bad number of the same kind adds no further line.
  fo::log::writeOnce(fo::log::concat("menus-item:", what), fo::log::Level::Warning,
                     fo::log::concat(what, " ", n, " is not one of the ", count, " items; item 0 instead"));
  return 0;
}

// The result points into `prices`, so it must not outlive that vector or a resize of it. Null
// keeps "no price" apart from a price of 0, which pay accepts even with a balance of 0.
const int* priceOf(const std::vector<int>& prices, int n, std::string_view what) {
  if (n >= 0 && static_cast<size_t>(n) < prices.size()) return &prices[static_cast<size_t>(n)];
  fo::log::writeOnce(fo::log::concat("menus-price:", what), fo::log::Level::Warning,
                     fo::log::concat(what, " ", n, " has no price; it is not for sale"));
  return nullptr;
}

void showPrice(const fo::Ref<fo::Text>& label, const std::vector<int>& prices, int n, std::string_view what) {
  if (const int* price = priceOf(prices, n, what)) showNumber(label, *price);
  else if (fo::Text* t = label.get()) t->setText("-");
}

bool pay(const int* price, const fo::ObjectRef& notEnoughCash) {
  const int32_t cash = fo::store().getInt(GunsSelectionScript::kCurrentCash);
  // The null test has to come first because the comparison dereferences `price`. A balance equal
  // to the price is enough: 200 against 200 goes through and leaves 0.
  if (!price || cash < *price) {
    setShown(notEnoughCash, true);
    if (MainMenuShooting* menu = MainMenuShooting::ins.get()) menu->HideGuns();
    return false;
  }
  // The price is widened to 64 bits before it is negated, so the negation cannot overflow. Cash
  // 500 and price 200 give 500 + (-200) = 300.
  fo::store().setInt(GunsSelectionScript::kCurrentCash, progress::saturatingAdd(cash, -int64_t{*price}));
  return true;
}

void refreshMenuCash() {
  if (MainMenuShooting* menu = MainMenuShooting::ins.get()) menu->UpdateCoins();
}

void menuEnableGuns() {
  if (MainMenuShooting* menu = MainMenuShooting::ins.get()) menu->EnableGuns();
}

bool owned(std::string_view unlockPrefix, int n) {
  // Item 0 is answered without reading the store, so it needs no saved key. For the others a
  // stored value other than 1 counts as not owned.
  return n == 0 || fo::store().getInt(fo::Store::key(unlockPrefix, n)) == 1;
}

}  // namespace game::shop
