/*
 * Connects the game to the ad SDK through one manager that is kept across scene loads. onCreate()
 * settles which instance stays and copies the ad unit ids; onStart() starts the SDK, whose
 * callback subscribes the handlers and asks for the first adverts. From then on the handlers keep
 * loading going: a closed or failed display loads the next advert, and a failed load is tried
 * again after a growing delay. Focus changes hide and restore the banner views and swap the
 * engine's time scale with a saved one.
 */
#include "game/ads/ads_manager.h"

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/app/reachability.h"
#include "platform/sdk/ad_config.h"
#include "platform/sdk/ad_sdk.h"
#include "platform/sdk/analytics.h"

namespace game {

// "LoadInterstitial" and "LoadRewardedAd" are also the names that retryLater() passes to
// schedule(), so a rename here must be made in the calls to subscribeLoader() too.
void _ads_manager::describe(fo::TypeBuilder<_ads_manager>& t) {
  t.name("_ads_manager")
      .field("_last_time_scale", &_ads_manager::_last_time_scale)
      .field("rewardedCash", &_ads_manager::rewardedCash)
      .field("rewardedGold", &_ads_manager::rewardedGold)
      .op("_show_admob_interstitial_Ad", &_ads_manager::_show_admob_interstitial_Ad)
      .op("_show_admob_RewardBasedVideo_Ad", &_ads_manager::_show_admob_RewardBasedVideo_Ad)
      .op("_test_banner_small", &_ads_manager::_test_banner_small)
      .op("hideBanner", &_ads_manager::hideBanner)
      .op("test_MediumRectangle", &_ads_manager::test_MediumRectangle)
      .op("hideLargeBanner", &_ads_manager::hideLargeBanner)
      .op("LoadInterstitial", &_ads_manager::LoadInterstitial)
      .op("LoadRewardedAd", &_ads_manager::LoadRewardedAd);
}

// Covers a call that comes before onCreate() has set the instance: the engine is searched for a
// manager, which is then kept across scene loads just as onCreate() would do.
_ads_manager& _ads_manager::Instance() {
  if (!_instance) {
    fo::Engine* e = fo::Engine::current();
    if (_ads_manager* found = e ? e->findComponent<_ads_manager>() : nullptr) {
      _instance = found;
      e->keepOnLoad(&found->object());
    }
  }
  return *_instance;  // throws MissingReference when still empty
}

// ---------------------------------------------------------------- lifecycle

void _ads_manager::onCreate() {
  // The first manager created stays; a later one has its whole object destroyed, not just this
  // component.
  if (!_instance) _instance = this;
  else if (_instance.get() != this) engine().destroy(&object());
  engine().keepOnLoad(&object());
  // The ids are copied once, so the ad config has to be set before the manager is created; a later
  // change does not reach it.
  const fo::sdk::AdConfig& c = fo::sdk::adConfig();
  adUnitId = c.interstitialId;
  bannerAdUnitId = c.bannerId;
  adrewardId = c.rewardedId;
  mrecAdUnitId = c.mrecId;
}

void _ads_manager::onStart() {
  // A duplicate is destroyed at the end of its first frame; it must not take
  // the SDK's handlers from the manager that stays.
  if (_instance.get() != this) return;
  fo::sdk::analytics().initialize();
  _last_time_scale = 1;
  engine().setTimeScale(1);
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) {
    fo::Ref<_ads_manager> self(this);
    // Set before initialize(), so the answer finds its handler even if it comes during that call.
    // The handler holds a Ref and tests it, because the SDK can outlive this manager.
    sdk->onInitialized = [self](const fo::sdk::SdkConfiguration& config) {
      if (self) self->OnSdkInitialized(config);
    };
    sdk->setSdkKey(fo::sdk::adConfig().sdkKey);
    sdk->setUserId(kUserId);
    sdk->initialize();
  }
  // Set again so that starting leaves both scales at 1, whatever ran during initialize().
  _last_time_scale = 1;
  engine().setTimeScale(1);
}

void _ads_manager::OnSdkInitialized(const fo::sdk::SdkConfiguration& config) {
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeMRecAds();
  if (config.consentDialogState == 1)
    if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->showConsentDialog();
}

// ---------------------------------------------------------------- loaders

void _ads_manager::retryLater(int& counter, const char* loadOp) {
  // Counting up first makes the delays 2, 4, 8 and so on: the third failure in a row gives 1 << 3
  // = 8. The counter itself keeps growing; only the exponent is capped, which bounds both the
  // delay and the shift.
  ++counter;
  const int exponent = counter < kMaxBackOffExponent ? counter : kMaxBackOffExponent;
  schedule(loadOp, static_cast<float>(1 << exponent));
}

// Interstitial and rewarded adverts share this wiring. The member pointers select the counter and
// the load method, so failures of one kind do not lengthen the other's delay.
void _ads_manager::subscribeLoader(fo::sdk::FullScreenHandlers& h, int _ads_manager::*counter,
                                   const char* loadOp, void (_ads_manager::*load)()) {
  fo::Ref<_ads_manager> self(this);
  // A successful load ends the run of failures, so the next failure starts again at the shortest
  // delay.
  h.loaded = [self, counter](const std::string&) {
    if (self) self.get()->*counter = 0;
  };
  h.loadFailed = [self, counter, loadOp](const std::string&, const fo::sdk::AdError&) {
    if (self) self->retryLater(self.get()->*counter, loadOp);
  };
  h.displayed = [](const std::string&) {};
  h.clicked = [](const std::string&) {};
  // A failed display and a closed advert both load the next one at once.
  h.displayFailed = [self, load](const std::string&, const fo::sdk::AdError&) {
    if (self) (self.get()->*load)();
  };
  h.hidden = [self, load](const std::string&) {
    if (self) (self.get()->*load)();
  };
}

void _ads_manager::InitializeInterstitialAds() {
  fo::sdk::AdSdk* sdk = fo::sdk::ads();
  if (!sdk) return;
  // The handlers go in before the first load, so its result cannot arrive unheard.
  subscribeLoader(sdk->interstitial, &_ads_manager::retryAttempt, "LoadInterstitial",
                  &_ads_manager::LoadInterstitial);
  LoadInterstitial();
}

void _ads_manager::InitializeRewardedAds() {
  fo::sdk::AdSdk* sdk = fo::sdk::ads();
  if (!sdk) return;
  subscribeLoader(sdk->rewarded, &_ads_manager::retryAttemptreward, "LoadRewardedAd", &_ads_manager::LoadRewardedAd);
  fo::Ref<_ads_manager> self(this);
  sdk->rewarded.revenuePaid = [](const std::string&) {};
  // The amounts are read when the reward arrives, not when the advert was requested, and the SDK's
  // own reward value is ignored. Without a rewardGranted handler nothing is paid out.
  sdk->rewarded.rewardReceived = [self](const std::string&, const fo::sdk::AdReward&) {
    if (self && rewardGranted) rewardGranted(self->rewardedCash, self->rewardedGold);
  };
  LoadRewardedAd();
}

void _ads_manager::InitializeBannerAds() {
  fo::sdk::AdSdk* sdk = fo::sdk::ads();
  if (!sdk) return;
  fo::Ref<_ads_manager> self(this);
  // Every time the banner loads it is shown, whatever was last asked.
  sdk->onBannerLoaded = [self](const std::string& id) {
    if (self)
      if (fo::sdk::AdSdk* s = fo::sdk::ads()) s->showBanner(id);
  };
  sdk->createBanner(bannerAdUnitId, fo::sdk::ViewPosition::TopLeft);
  sdk->setBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "false");
  sdk->setBannerBackgroundColor(bannerAdUnitId, fo::Color{1, 1, 1, 1});
}

void _ads_manager::InitializeMRecAds() {
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->createMRec(mrecAdUnitId, fo::sdk::ViewPosition::BottomLeft);
}

void _ads_manager::LoadInterstitial() {
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->loadInterstitial(adUnitId);
}

void _ads_manager::LoadRewardedAd() {
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->loadRewarded(adrewardId);
}

// ---------------------------------------------------------------- requests from the game

void _ads_manager::_show_admob_interstitial_Ad() {
  fo::sdk::AdSdk* sdk = fo::sdk::ads();
  // A request made while no advert is ready is dropped, not queued; the game gets no sign of it.
  if (sdk && sdk->isInterstitialReady(adUnitId)) sdk->showInterstitial(adUnitId);
}

void _ads_manager::_show_admob_RewardBasedVideo_Ad() {
  fo::sdk::AdSdk* sdk = fo::sdk::ads();
  if (sdk && sdk->isRewardedReady(adrewardId)) sdk->showRewarded(adrewardId);
}

void _ads_manager::_test_banner_small() {
  // The flag is set even without an SDK. It records the request, and onFocus() reads it to decide
  // whether to show the banner again.
  isLastSmallBannerShow = true;
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->showBanner(bannerAdUnitId);
}

void _ads_manager::hideBanner() {
  isLastSmallBannerShow = false;
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->hideBanner(bannerAdUnitId);
}

void _ads_manager::test_MediumRectangle() {
  isLastLargeBannerShow = true;
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->showMRec(mrecAdUnitId);
}

void _ads_manager::hideLargeBanner() {
  isLastLargeBannerShow = false;
  if (fo::sdk::AdSdk* sdk = fo::sdk::ads()) sdk->hideMRec(mrecAdUnitId);
}

// ---------------------------------------------------------------- focus and pause

void _ads_manager::setTimeScale(float scale) {
  // While focus is away the engine keeps its focus-lost scale and the new value waits in
  // _last_time_scale. A game that sets 0 in that time therefore comes back at 0 when focus
  // returns.
  if (focusAway_) _last_time_scale = scale;
  else engine().setTimeScale(scale);
}

// On a loss the views are hidden through the SDK directly, because hideBanner() and
// hideLargeBanner() would clear the flags that the return of focus depends on.
void _ads_manager::onFocus(bool focused) {
  try {
    fo::sdk::AdSdk* sdk = fo::sdk::ads();
    if (!focused) {
      // The views go, but the flags keep what was last asked for.
      if (sdk) {
        sdk->hideMRec(mrecAdUnitId);
        sdk->hideBanner(bannerAdUnitId);
      }
      // Only the first of several losses in a row saves the scale; a second would save
      // kFocusLostTimeScale itself and the game would return at that speed.
      if (!focusAway_) _last_time_scale = engine().timeScale();
      focusAway_ = true;
      engine().setTimeScale(kFocusLostTimeScale);
    } else {
      focusAway_ = false;
      fo::log::debug("_last_time_scale ", _last_time_scale);
      engine().setTimeScale(_last_time_scale);
      if (isLastSmallBannerShow) _test_banner_small();
      if (isLastLargeBannerShow) test_MediumRectangle();
    }
    // Checked on loss and gain alike. These calls do clear the flags, so after a focus change
    // without a connection the views are not restored by the next gain until the game asks for
    // them again.
    if (!fo::services::internetReachable()) {
      hideLargeBanner();
      hideBanner();
    }
  } catch (...) {
    // A failing focus change must never take the game down with it.
  }
}

// Only audio is paused here; the time scale is left to onFocus().
void _ads_manager::onPause(bool paused) {
  try {
    fo::audio::setPaused(paused);
  } catch (const std::exception& e) {
    fo::log::info("Exception :", e.what());
  }
}

}  // namespace game
