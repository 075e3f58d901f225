/*
 * Sells and selects the hunt guns, using one index, 0 to 3, for the page, buy button, price and
 * stored keys of a gun. Ownership, selection and the points balance live in the store, so the
 * component holds no copy that could go stale. Turning a page or opening the store refreshes a buy
 * button from the stored ownership, and the score label follows the balance on each tick.
 */
#include "game/hunt/hunt_store.h"

#include <string>

#include "game/hunt/hunt_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/store/current_store.h"
#include "platform/ui/text.h"

namespace game {

void storescreen::describe(fo::TypeBuilder<storescreen>& t) {
  t.name("storescreen")
      .field("storescreened", &storescreen::storescreened, fo::Required)
      .field("shotgun", &storescreen::shotgun, fo::Required)
      .field("ak47", &storescreen::ak47, fo::Required)
      .field("m4", &storescreen::m4, fo::Required)
      .field("sniper", &storescreen::sniper, fo::Required)
      .field("buyyshotgun", &storescreen::buyyshotgun, fo::Required)
      .field("buyak477", &storescreen::buyak477, fo::Required)
      .field("buym44", &storescreen::buym44, fo::Required)
      .field("buysniperr", &storescreen::buysniperr, fo::Required)
      .field("totalScore", &storescreen::totalScore, fo::Required)
      .field("audio", &storescreen::audio, fo::Required)
      .field("clip", &storescreen::clip)
      .field("mainmenu", &storescreen::mainmenu, fo::Required)
      .op("storedd", &storescreen::storedd)
      .op("next1", &storescreen::next1)
      .op("next2", &storescreen::next2)
      .op("next3", &storescreen::next3)
      .op("back2", &storescreen::back2)
      .op("back3", &storescreen::back3)
      .op("back4", &storescreen::back4)
      .op("mainback1", &storescreen::mainback)
      .op("mainback2", &storescreen::mainback)
      .op("mainback3", &storescreen::mainback)
      .op("mainback4", &storescreen::mainback)
      .op("buyshotgun", &storescreen::buyshotgun)
      .op("buyak47", &storescreen::buyak47)
      .op("buym4", &storescreen::buym4)
      .op("buysniper", &storescreen::buysniper)
      .op("selectshotgun", &storescreen::selectshotgun)
      .op("selectak47", &storescreen::selectak47)
      .op("selectm4", &storescreen::selectm4)
      .op("selectsniper", &storescreen::selectsniper)
      .op("PlayGunSelection", &storescreen::PlayGunSelection);
}

// The sniper rifle is marked first so that the loop hides its buy button too.
void storescreen::onStart() {
  fo::store().setInt(kOwned[kSniper], 1);  // the sniper rifle is always owned
  for (size_t gun = 0; gun < kOwned.size(); ++gun) hideBuyIfOwned(gun);
}

// Reading the balance on each tick lets a purchase show up without buy() having to touch the
// label.
void storescreen::onTick() { totalScore->setText(std::to_string(fo::store().getInt(kTotalPoints))); }

// The store opens on its last page, yet it is the shotgun's button it checks.
void storescreen::storedd() {
  hunt::setShown(page(kSniper), true);
  for (size_t gun : {kShotgun, kAk47, kM4}) hunt::setShown(page(gun), false);
  hunt::setShown(storescreened, true);
  hideBuyIfOwned(kShotgun);
}

void storescreen::mainback() {
  click();
  hunt::setShown(storescreened, false);
  // Inside this class `mainmenu` is the object reference field, not the menu component's class.
  hunt::setShown(mainmenu, true);
}

// Grants and selects three guns without touching the points. The shotgun is selected only if it is
// already owned.
void storescreen::PlayGunSelection() {
  for (size_t gun : {kSniper, kM4, kAk47}) {
    fo::store().setInt(kOwned[gun], 1);
    fo::store().setInt(kChosen[gun], 1);
  }
  if (fo::store().getInt(kOwned[kShotgun]) == 1) fo::store().setInt(kChosen[kShotgun], 1);
}

// The order must match kShotgun to kSniper, and `gun` is not range-checked. The array is local but
// points at members, so the returned reference outlives the call.
const fo::ObjectRef& storescreen::page(size_t gun) const {
  const std::array<const fo::ObjectRef*, 4> pages = {&shotgun, &ak47, &m4, &sniper};
  return *pages[gun];
}

const fo::ObjectRef& storescreen::buyButton(size_t gun) const {
  const std::array<const fo::ObjectRef*, 4> buttons = {&buyyshotgun, &buyak477, &buym44, &buysniperr};
  return *buttons[gun];
}

// Only ever hides: a button that is already hidden is not brought back, whatever the store says.
void storescreen::hideBuyIfOwned(size_t gun) {
  if (fo::store().getInt(kOwned[gun]) == 1) hunt::setShown(buyButton(gun), false);
}

void storescreen::turnPage(size_t from, size_t to) {
  click();
  hunt::setShown(page(from), false);
  hunt::setShown(page(to), true);
  hideBuyIfOwned(to);
}

// A balance equal to the price is enough. With 12000 points the ak47 at 10000 leaves 2000, while
// the shotgun at 15000 returns before anything is changed.
void storescreen::buy(size_t gun) {
  const int balance = fo::store().getInt(kTotalPoints);
  if (balance < kPrices[gun]) return;
  hunt::setShown(buyButton(gun), false);
  fo::store().setInt(kOwned[gun], 1);
  fo::store().setInt(kTotalPoints, balance - kPrices[gun]);
}

// Selections add up because no other key is cleared: choosing the ak47 and then the m4 leaves both
// Gun3 and Gun4 at 1.
void storescreen::select(size_t gun) { fo::store().setInt(kChosen[gun], 1); }

void storescreen::click() {
  if (clip) audio->playOneShot(clip);
}

}  // namespace game
