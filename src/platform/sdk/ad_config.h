#pragma once
// The ad account's settings: the SDK key and the four ad-unit identifiers,
// read from the app settings ("ads.sdkKey", "ads.interstitial",
// "ads.banner", "ads.rewarded", "ads.mrec"). They are secrets of the ad
// account: no message ever contains them.
#include <string>
#include <vector>

#include "platform/app/settings.h"

namespace fo::sdk {

struct AdConfig {
  std::string sdkKey;          // 86 letters, digits, '-' or '_'
  std::string interstitialId;  // 16 lowercase hexadecimal characters each
  std::string bannerId;
  std::string rewardedId;
  std::string mrecId;
};

bool isSdkKeyForm(const std::string& key);
bool isAdUnitForm(const std::string& id);

// Reads and form-checks the five settings. A missing one stays empty in the
// result (adverts of that kind stay off, the default); a malformed one stays
// empty too and adds a message to `errors` that names the setting and the
// expected form, never the value.
AdConfig readAdConfig(const services::Settings& settings, std::vector<std::string>& errors);

// The configuration of the running game (empty until the app sets it).
const AdConfig& adConfig();
void setAdConfig(AdConfig c);
// Adverts are switched on: the settings hold a well-formed SDK key.
bool advertsOn();

}  // namespace fo::sdk
