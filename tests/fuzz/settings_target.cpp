// A settings file from outside, read as the game reads it at start-up: the
// flattened settings, the ad account's settings and the local ad options.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/app/settings.h"
#include "platform/sdk/ad_config.h"
#include "platform/sdk/local_ad_sdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  const fo::services::Settings s = fo::services::Settings::load(fo::fuzz::writeInput(data, size, "settings.json"), errors);
  fo::sdk::readAdConfig(s, errors);
  fo::sdk::LocalAdOptions::fromSettings(s);
  return 0;
}
