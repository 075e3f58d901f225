/*
 * Reads the ad settings, checks the form of each value and holds the running game's configuration.
 * A value of the wrong form is dropped at reading, with an error that gives only the setting's
 * name and the expected form. The held configuration starts empty and is replaced whole by
 * setAdConfig.
 */
#include "platform/sdk/ad_config.h"

#include <algorithm>

namespace fo::sdk {
namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr size_t kAdUnitLength = 16;

// Built at first use, so it does not depend on the order in which other statics are initialised.
AdConfig& current() {
  static AdConfig c;
  return c;
}

std::string readOne(const services::Settings& s, const char* name, bool (*valid)(const std::string&),
                    const char* form, std::vector<std::string>& errors) {
  auto v = s.text(name);
  if (!v) return "";  // adverts are off by default: nothing to report
  if (!valid(*v)) {
    errors.push_back(std::string("ad setting ") + name + " is not of the expected form (" + form +
                     "); the value is ignored and not shown");
    return "";
  }
  return *v;
}

}  // namespace

bool isSdkKeyForm(const std::string& key) {
  // Explicit ASCII ranges, so the locale has no say in what counts as a letter.
  return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
         });
}

bool isAdUnitForm(const std::string& id) {
  // Capitals are refused: an identifier with 'A' to 'F' fails.
  return id.size() == kAdUnitLength &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

AdConfig readAdConfig(const services::Settings& s, std::vector<std::string>& errors) {
  const char* unitForm = "16 lowercase hexadecimal characters";
  AdConfig c;
  c.sdkKey = readOne(s, "ads.sdkKey", isSdkKeyForm, "86 letters, digits, '-' or '_'", errors);
  c.interstitialId = readOne(s, "ads.interstitial", isAdUnitForm, unitForm, errors);
  c.bannerId = readOne(s, "ads.banner", isAdUnitForm, unitForm, errors);
  c.rewardedId = readOne(s, "ads.rewarded", isAdUnitForm, unitForm, errors);
  c.mrecId = readOne(s, "ads.mrec", isAdUnitForm, unitForm, errors);
  return c;
}

const AdConfig& adConfig() { return current(); }

// The form is tested again because setAdConfig stores whatever it is given. Ad-unit identifiers
// play no part here.
bool advertsOn() { return isSdkKeyForm(current().sdkKey); }
void setAdConfig(AdConfig c) { current() = std::move(c); }

}  // namespace fo::sdk
