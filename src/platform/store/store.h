#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fo {

// Receives one human-readable line per event, without a trailing newline.
using LogFn = std::function<void(std::string_view)>;

// Named 32-bit integers that outlive the session: unlocks, best times,
// settings. Not thread-safe; the game touches it from its main thread.
class Store {
public:
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  virtual ~Store() = default;

  // True once the key has been set, in this session or a saved one. Setting
  // a key to 0 still counts: that is how "seen but not earned" is told apart
  // from "never seen".
  virtual bool hasKey(std::string_view key) const = 0;

  // The value last set for the key, or 0 for a key that was never set. Never
  // fails: reads are served from memory.
  virtual int32_t getInt(std::string_view key) const = 0;

  // Sets the value; a later getInt in this session returns it whatever
  // happens to storage. Never throws for a storage failure: implementations
  // that save report it through their log and keep the value in memory.
  virtual void setInt(std::string_view key, int32_t value) = 0;

  // Calls `visit` once for every key and its value, in no particular order
  // (the state hash of a run sums them).
  virtual void forEach(const std::function<void(std::string_view, int32_t)>& visit) const = 0;

  // Composite key: prefix followed by the index in decimal, no separator and
  // no leading zeros, so key("Levels", 1) == "Levels1" and
  // key("gunUnlocked", 12) == "gunUnlocked12". Throws std::invalid_argument
  // for a negative index or a prefix ending in a digit: without a separator
  // key("Level1", 2) and key("Level", 12) would both be "Level12" and two
  // pieces of progress would silently share one slot.
  static std::string key(std::string_view prefix, int index);
};

}  // namespace fo
