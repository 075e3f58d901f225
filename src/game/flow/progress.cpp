/*
 * Keeps stored progress inside 32 bits by computing in 64 bits and clamping before each narrowing
 * cast. Balance updates read, add and write back through the store, so no copy is held here.
 */
#include "game/flow/progress.h"

#include <algorithm>
#include <limits>

#include "game/menus/guns_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/store/current_store.h"

namespace game::progress {
namespace {
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
}  // namespace

int32_t saturatingAdd(int32_t a, int64_t b) {
  // b itself may be far outside the range; clamp it first so the sum fits.
  const int64_t sum = static_cast<int64_t>(a) + std::clamp(b, 2 * kMin, 2 * kMax);
  return static_cast<int32_t>(std::clamp(sum, kMin, kMax));
}

// Both magnitudes are cut to kMax before the sign is flipped, so negating the lowest int64 cannot
// overflow. Dividing tests the product without forming it: for 50000 * 50000, kMax / 50000 is
// 42949, which is less than 50000, so the result is kMax. The zero test above also keeps ub from
// being a zero divisor.
int32_t saturatingMul(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  const bool negative = (a < 0) != (b < 0);
  const int64_t ua = a < 0 ? -std::max(a, -kMax) : std::min(a, kMax);
  const int64_t ub = b < 0 ? -std::max(b, -kMax) : std::min(b, kMax);
  if (ua > kMax / ub) return static_cast<int32_t>(negative ? kMin : kMax);
  return static_cast<int32_t>(negative ? -(ua * ub) : ua * ub);
}

int32_t addToBalance(std::string_view key, int64_t amount) {
  const int32_t value = saturatingAdd(fo::store().getInt(key), amount);
  fo::store().setInt(key, value);
  return value;
}

void recordLevelComplete(int mode, int level) {
  const std::string key = fo::Store::key(MainMenuShooting::kLevels, mode);
  if (level >= fo::store().getInt(key)) fo::store().setInt(key, level);
}

bool readAutoFire() {
  const bool on = fo::store().getInt(GunsSelectionScript::kIsAutoFireSet) == 1;
  fo::store().setInt(GunsSelectionScript::kIsAutoFireSet, on ? 1 : 0);
  return on;
}

bool writeZeroIfAbsent(std::string_view key) {
  if (fo::store().hasKey(key)) return false;
  fo::store().setInt(key, 0);
  return true;
}

// Key 1 alone stands for the whole set, so `last` must be at least 1. With last = 3 four keys are
// written, 0 to 3.
void initialiseUnlocks(std::string_view prefix, int last) {
  if (fo::store().hasKey(fo::Store::key(prefix, 1))) return;
  for (int n = 0; n <= last; ++n) fo::store().setInt(fo::Store::key(prefix, n), 0);
}

}  // namespace game::progress
