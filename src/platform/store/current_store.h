#pragma once
// The store the running game reads and writes. The app installs the save
// file's store at start-up; until then (and in tests that install nothing)
// an in-memory store answers, so game code never checks for null.
#include <memory>

#include "platform/store/store.h"

namespace fo {

Store& store();
// Installs `s` as the current store and returns the previous one.
std::unique_ptr<Store> setStore(std::unique_ptr<Store> s);

}  // namespace fo
