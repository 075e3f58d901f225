/*
 * Holds the one current store in a function-local static, built on first use.
 */
#include "platform/store/current_store.h"

#include "platform/store/memory_store.h"

namespace fo {
namespace {
std::unique_ptr<Store>& slot() {
  static std::unique_ptr<Store> current = std::make_unique<MemoryStore>();
  return current;
}
}  // namespace

Store& store() { return *slot(); }

std::unique_ptr<Store> setStore(std::unique_ptr<Store> s) {
  // Null installs an empty MemoryStore, keeping store()'s dereference valid.
  if (!s) s = std::make_unique<MemoryStore>();
  std::swap(slot(), s);
  return s;
}

}  // namespace fo
