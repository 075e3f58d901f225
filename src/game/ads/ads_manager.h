#pragma once
// The one gateway to the ad SDK. It initialises the SDK and analytics when
// it starts, keeps an interstitial and a rewarded advert loaded (a failed
// load retries after 2, 4, 8 ... 64 s of game time), owns the banner and the
// medium rectangle, and handles application focus and pause. It survives
// scene loads; a second manager arriving with a scene destroys itself.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"

namespace fo::sdk {
class AdSdk;
struct SdkConfiguration;
struct FullScreenHandlers;
}  // namespace fo::sdk

namespace game {

class _ads_manager : public fo::Component {
 public:
  static constexpr const char* kUserId = "USER_ID";
  static constexpr float kFocusLostTimeScale = 0.0001f;  // almost stopped, not 0
  static constexpr int kMaxBackOffExponent = 6;          // 2^6 = 64 s

  float _last_time_scale = 1;  // game time scale saved when focus was lost
  // What a watched rewarded video pays, handed to rewardGranted (scene data).
  int rewardedCash = 500;
  int rewardedGold = 1;

  static inline fo::Ref<_ads_manager> _instance;
  // Pays a watched rewarded video; the game installs it (the manager does
  // not know the progress keys). Receives the cash and gold amounts above.
  static inline std::function<void(int cash, int gold)> rewardGranted;

  // The manager of the process: _instance, or the first one found among the
  // loaded objects (then kept across loads). Throws fo::MissingReference
  // when there is none, so every ad call made through it fails.
  static _ads_manager& Instance();

  static void describe(fo::TypeBuilder<_ads_manager>& t);

  void _show_admob_interstitial_Ad();
  void _show_admob_RewardBasedVideo_Ad();
  void _test_banner_small();
  void hideBanner();
  void test_MediumRectangle();
  void hideLargeBanner();

  void LoadInterstitial();
  void LoadRewardedAd();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRecAds();

  // Sets the game time scale; while focus is away (an advert covers the
  // game) it sets the scale that regaining focus brings back instead, so a
  // level starting or resuming behind an advert stays still until it goes.
  void setTimeScale(float scale);
  bool focusAway() const { return focusAway_; }

  void onCreate() override;
  void onStart() override;
  void onFocus(bool focused) override;
  void onPause(bool paused) override;

 private:
  void OnSdkInitialized(const fo::sdk::SdkConfiguration& config);
  // The loaders' shared back-off: counter + 1, then the load again after
  // 2^min(6, counter) seconds.
  void retryLater(int& counter, const char* loadOp);
  // The loader's handlers of one full-screen kind.
  void subscribeLoader(fo::sdk::FullScreenHandlers& h, int _ads_manager::*counter, const char* loadOp,
                       void (_ads_manager::*load)());

  std::string adUnitId;        // interstitial
  std::string bannerAdUnitId;
  std::string adrewardId;
  std::string mrecAdUnitId;
  int retryAttempt = 0;        // consecutive failed interstitial loads
  int retryAttemptreward = 0;  // consecutive failed rewarded loads
  bool isLastSmallBannerShow = false;
  bool isLastLargeBannerShow = false;
  // Focus is lost and not yet regained: a second loss (alt-tab while an
  // advert is up) must not save the almost-stopped scale over the real one.
  bool focusAway_ = false;
};

}  // namespace game
