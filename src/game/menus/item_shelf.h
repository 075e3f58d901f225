#pragma once
// The scope and silencer shops are one shape: a list of models on the gun
// preview (item 0 stands for none and is always owned), buy and select
// buttons that exchange places, a price label, browsing that chooses owned
// items, buying that chooses what it bought. A shelf names one shop's
// pieces for the steps below; it lives for one call.
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace game::shop {

struct ItemShelf {
  std::string_view what;  // for the log: "scope", "silencer"
  const char* selectedKey;
  const char* unlockPrefix;
  const std::vector<fo::ObjectRef>& models;
  const fo::ObjectRef& buyButton;
  const fo::ObjectRef& selectButton;
  const std::vector<int>& prices;
  const fo::Ref<fo::Text>& buyText;
  int& number;  // the shop's class-wide item number
};

// First frame: the chosen item from the store on the preview; on first run
// item 0 with its select button. Writes the first-run keys (openShop).
void openShelf(const ItemShelf& s, bool firstRun);
// Buy or select for the item on display.
void showBuyOrSelect(const ItemShelf& s);
// Browsing to item `to`: shows it with buy or select and its price, and
// chooses it when it is owned.
void browse(const ItemShelf& s, int to);
// Buying the item on display: false (message shown) when the balance is
// short; otherwise swaps buy for select and writes the balance.
bool pay(const ItemShelf& s, const fo::ObjectRef& notEnoughCash);
// Marks the item on display owned and chosen.
void keep(const ItemShelf& s);
// Back to the chosen item, with its select button, when the player leaves
// the panel; `showModel` false leaves its model hidden.
void resetPreview(const ItemShelf& s, bool showModel);

}  // namespace game::shop
