/*
 * Keeps the installed ad SDK in one function-local static; setAds swaps, handing the previous
 * one's ownership to the caller.
 */
#include "platform/sdk/ad_sdk.h"

namespace fo::sdk {
namespace {
std::unique_ptr<AdSdk>& slot() {
  static std::unique_ptr<AdSdk> s;
  return s;
}
}  // namespace

AdSdk* ads() { return slot().get(); }

std::unique_ptr<AdSdk> setAds(std::unique_ptr<AdSdk> s) {
  std::swap(slot(), s);
  return s;
}

}  // namespace fo::sdk
