/*
 * Keeps integers in a hash map, where a missing key reads as 0.
 */
#include "platform/store/memory_store.h"

namespace fo {

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t MemoryStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void MemoryStore::setInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    // Only a new key costs a std::string; overwriting looks up by view.
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

}  // namespace fo
