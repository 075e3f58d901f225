#pragma once
// The ad SDK as the game talks to it: key and user, initialisation with its
// configuration, full-screen interstitial and rewarded adverts by ad-unit
// identifier, and banner / medium-rectangle views. Events arrive on the
// engine's main thread through the handler fields below; assigning a field
// subscribes (one handler per event, as the game needs no more).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"

namespace fo::sdk {

// consentDialogState: 0 not yet known, 1 the dialog applies, 2 it does not.
struct SdkConfiguration {
  int consentDialogState = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

enum class ViewPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

struct FullScreenHandlers {
  std::function<void(const std::string& adUnitId)> loaded;
  std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
  std::function<void(const std::string& adUnitId)> displayed;
  std::function<void(const std::string& adUnitId)> clicked;
  std::function<void(const std::string& adUnitId)> hidden;
  std::function<void(const std::string& adUnitId, const AdError&)> displayFailed;
};

struct RewardedHandlers : FullScreenHandlers {
  std::function<void(const std::string& adUnitId)> revenuePaid;
  std::function<void(const std::string& adUnitId, const AdReward&)> rewardReceived;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  std::function<void(const SdkConfiguration&)> onInitialized;
  FullScreenHandlers interstitial;
  RewardedHandlers rewarded;
  std::function<void(const std::string& adUnitId)> onBannerLoaded;

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& id) = 0;
  // Starts initialisation; onInitialized follows on a later frame, or never
  // when the key is missing or of the wrong form (the SDK logs why).
  virtual void initialize() = 0;

  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void showInterstitial(const std::string& adUnitId) = 0;
  virtual void loadRewarded(const std::string& adUnitId) = 0;
  virtual bool isRewardedReady(const std::string& adUnitId) const = 0;
  virtual void showRewarded(const std::string& adUnitId) = 0;

  virtual void createBanner(const std::string& adUnitId, ViewPosition at) = 0;
  virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void setBannerBackgroundColor(const std::string& adUnitId, Color c) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;
  virtual void createMRec(const std::string& adUnitId, ViewPosition at) = 0;
  virtual void showMRec(const std::string& adUnitId) = 0;
  virtual void hideMRec(const std::string& adUnitId) = 0;

  virtual void showConsentDialog() = 0;
};

// The SDK of the running game; nullptr until the app installs one.
AdSdk* ads();
// Installs `s` and returns the previous one.
std::unique_ptr<AdSdk> setAds(std::unique_ptr<AdSdk> s);

}  // namespace fo::sdk
