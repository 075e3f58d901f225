#pragma once
// Steps the four shops share: the preview's model lists, the balance test
// of a purchase, calls into the main menu (skipped when there is none), and
// item numbers from the store or the scene that no longer fit a list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace game::shop {

// Hides every model.
void hideAll(const std::vector<fo::ObjectRef>& models);
// Shows or hides entry `n` when the list has it.
void setModelShown(const std::vector<fo::ObjectRef>& models, int n, bool on);

// `n` when 0 <= n < count; otherwise logs once, naming `what`, and gives
// item 0 (a save from a version with more items, a button past the list).
int fitItem(int n, size_t count, std::string_view what);

// The price of item `n`, or nullptr (logged once) when the list is short.
const int* priceOf(const std::vector<int>& prices, int n, std::string_view what);
// Writes the price of item `n` into `label` ("-" when it has none).
void showPrice(const fo::Ref<fo::Text>& label, const std::vector<int>& prices, int n, std::string_view what);

// A purchase's balance step: reads "CurrentCash"; when it is below the
// price (or there is none) shows `notEnoughCash`, hides the menu's gun panel
// group and returns false; otherwise writes the balance less the price.
bool pay(const int* price, const fo::ObjectRef& notEnoughCash);

// The main menu's cash display and gun panel group, when there is a menu.
void refreshMenuCash();
void menuEnableGuns();

// Item 0 (none) is always owned; item n >= 1 when prefix + n reads 1.
bool owned(std::string_view unlockPrefix, int n);

}  // namespace game::shop
