#pragma once
// An engine stepped at 60 frames a second, and local SDKs initialised on it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/sdk/local_ad_sdk.h"

namespace fo::sdk::test {

// Ad-unit identifiers of the right form, for checks that none is shown.
inline const std::string kInterstitial = "00000000000000aa";
inline const std::string kBanner = "00000000000000bb";
inline const std::string kRewarded = "00000000000000cc";
inline const std::string kMRec = "00000000000000dd";

struct Local : ::testing::Test {
  Engine engine;
  void step(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
  }
  void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
  std::unique_ptr<LocalAdSdk> make(float failFraction, float delay = 0.5f) {
    auto s = std::make_unique<LocalAdSdk>(engine, LocalAdOptions{failFraction, delay, 1, 7});
    s->setSdkKey(std::string(86, 'k'));
    s->initialize();
    step(40);
    return s;
  }
};

}  // namespace fo::sdk::test
