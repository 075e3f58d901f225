#pragma once
// The arithmetic every owner of progress keys shares: saturating balance
// updates, the level record, and the first-run writes of selection and
// unlock keys. Every value is a 32-bit int in fo::store(); sums that would
// leave the 32-bit range stop at its limit instead of wrapping round.
#include <cstdint>
#include <string_view>

namespace game::progress {

// a + b clamped to the 32-bit range.
int32_t saturatingAdd(int32_t a, int64_t b);
// a * b clamped to the 32-bit range.
int32_t saturatingMul(int64_t a, int64_t b);

// Read-modify-write of a balance key (absent reads 0); returns the new value.
int32_t addToBalance(std::string_view key, int64_t amount);

// Raises "Levels" + mode to `level` when `level` is equal to or above it; a
// lower level never lowers the record. `mode` >= 0.
void recordLevelComplete(int mode, int level);

// Reads "isAutoFireSet" as on only when it holds 1 and writes it back as 1
// or 0, so any other value is normalised to off.
bool readAutoFire();

// When `key` is absent writes 0 to it and returns true (first run).
bool writeZeroIfAbsent(std::string_view key);
// When prefix + "1" is absent writes prefix + n = 0 for n = 0 .. last.
void initialiseUnlocks(std::string_view prefix, int last);

}  // namespace game::progress
