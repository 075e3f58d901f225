#include "game/menus/scope_selection_script.h"

#include "game/flow/progress.h"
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

bool MagzineSelectionScript::openShop() {
  if (progress::writeZeroIfAbsent(kMagzenesize)) return true;
  howManyTimesUpgraded = fo::store().getInt(kMagzenesize);
  fo::store().setInt(kMagzenesize, howManyTimesUpgraded);
  return false;
}

}  // namespace game
