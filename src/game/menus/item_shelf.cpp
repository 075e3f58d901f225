/*
 * Carries out the steps the scope and silencer shops share, working on the references an ItemShelf
 * bundles. Because number is a reference, setting it through a const shelf changes the shop's own
 * number. A purchase needs pay first and, if that returns true, keep, which records ownership and
 * choice.
 */
#include "game/menus/item_shelf.h"

#include "game/flow/presentation.h"
#include "game/menus/shop_steps.h"
#include "platform/store/current_store.h"

namespace game::shop {
namespace {

int chosenItem(const ItemShelf& s) {
  return fitItem(fo::store().getInt(s.selectedKey), s.models.size(), s.selectedKey);
}

}  // namespace

void openShelf(const ItemShelf& s, bool firstRun) {
  hideAll(s.models);
  if (firstRun) {
    s.number = 0;
    setModelShown(s.models, 0, true);
    setShown(s.buyButton, false);
    setShown(s.selectButton, true);
    return;
  }
  s.number = chosenItem(s);
  setModelShown(s.models, s.number, true);
}

void showBuyOrSelect(const ItemShelf& s) {
  const bool own = owned(s.unlockPrefix, s.number);
  setShown(s.buyButton, !own);
  setShown(s.selectButton, own);
}

void browse(const ItemShelf& s, int to) {
  setModelShown(s.models, s.number, false);
  s.number = fitItem(to, s.models.size(), s.what);
  setModelShown(s.models, s.number, true);
  showBuyOrSelect(s);
  showPrice(s.buyText, s.prices, s.number, s.what);
  // An item not owned is only previewed. With item 2 chosen, browsing to an unowned 3 leaves the
  // stored 2, which resetPreview brings back.
  if (owned(s.unlockPrefix, s.number)) fo::store().setInt(s.selectedKey, s.number);
}

bool pay(const ItemShelf& s, const fo::ObjectRef& notEnoughCash) {
  if (!shop::pay(priceOf(s.prices, s.number, s.what), notEnoughCash)) return false;
  setShown(s.buyButton, false);
  setShown(s.selectButton, true);
  return true;
}

void keep(const ItemShelf& s) {
  fo::store().setInt(fo::Store::key(s.unlockPrefix, s.number), 1);
  fo::store().setInt(s.selectedKey, s.number);
}

void resetPreview(const ItemShelf& s, bool showModel) {
  hideAll(s.models);
  s.number = chosenItem(s);
  setModelShown(s.models, s.number, showModel);
  // No ownership check is made here: browse and keep store only owned items as the choice.
  setShown(s.buyButton, false);
  setShown(s.selectButton, true);
}

}  // namespace game::shop
