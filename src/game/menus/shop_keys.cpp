// The store side of the scope, silencer and magazine shops' first frame.
#include <algorithm>

#include "game/flow/progress.h"
#include "game/menus/magzine_selection_script.h"
#include "game/menus/scope_selection_script.h"
#include "game/menus/shop_steps.h"
#include "game/menus/silencer_selection_script.h"
#include "platform/store/current_store.h"

namespace game {
namespace {

bool openItemShop(const char* selectedKey, const char* unlockPrefix, int itemCount, int& shown) {
  const bool first = progress::writeZeroIfAbsent(selectedKey);
  if (!first) shown = fo::store().getInt(selectedKey);
  progress::initialiseUnlocks(unlockPrefix, itemCount);
  return first;
}

}  // namespace

bool ScopeSelectionScript::openShop(int scopeCount) {
  return openItemShop(kSelectedScope, kScopeUnlocked, scopeCount, scopeNumber);
}

bool SilencerSelectionScript::openShop(int silencerCount) {
  return openItemShop(kSelectedSilencer, kSilencerUnlocked, silencerCount, silencerNumber);
}

// A level past 4 (a save from a version with more upgrades) reads as the
// top level: a bought upgrade is never lost. Below 0 reads as none.
bool MagzineSelectionScript::openShop() {
  if (progress::writeZeroIfAbsent(kMagzenesize)) return true;
  howManyTimesUpgraded = std::clamp(fo::store().getInt(kMagzenesize), 0, kMaxUpgrades);
  fo::store().setInt(kMagzenesize, howManyTimesUpgraded);
  return false;
}

}  // namespace game
