#pragma once
// The game's own ad SDK: adverts are in-game overlays. Interstitial and
// rewarded adverts cover the screen until their close button is pressed;
// the banner and the medium rectangle are rectangles at their positions.
// Loads finish after a delay in real seconds and fail a set fraction of
// the time, so the game's retry logic runs for real. Like a system SDK it
// takes the application's focus while a full-screen advert shows: the
// engine hears a focus loss on the frame after the show and a gain on the
// frame after the close.
//
// Drawing: on an engine with a UI system the SDK draws its state below
// through an AdOverlay it makes when it first has something to show. With
// no UI system it keeps the state only. A full-screen advert closes from
// its close button or, on desktop, Escape or Enter once that button shows;
// the wait runs on real time, as the game behind it is paused.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/app/settings.h"
#include "platform/engine/engine.h"
#include "platform/sdk/ad_sdk.h"

namespace fo::sdk {

class AdOverlay;

struct LocalAdOptions {
  float loadFailFraction = 0;  // 0..1: share of loads that fail ("ads.local.failFraction")
  float loadDelay = 0.5f;      // real seconds from a request to its result, >= 0 ("ads.local.loadDelay")
  int consentDialogState = 2;  // reported at initialisation ("ads.local.consent"), 0..2
  uint32_t seed = 1;           // of the failure draws ("ads.local.seed")
  // Real seconds a rewarded video plays before it pays and may close, >= 0
  // ("ads.local.rewardedSeconds").
  float rewardedLength = 5;
  // Real seconds before an interstitial's close button shows, >= 0 ("ads.local.closeDelay").
  float interstitialCloseDelay = 1;

  static LocalAdOptions fromSettings(const services::Settings& s);
};

class LocalAdSdk final : public AdSdk, public EngineSystem {
 public:
  enum class FullScreenKind { None, Interstitial, Rewarded };
  struct FullScreen {
    FullScreenKind kind = FullScreenKind::None;
    std::string adUnitId;
    double shownAt = 0;  // real seconds
  };
  struct View {
    ViewPosition at = ViewPosition::TopLeft;
    bool loaded = false;
    bool visible = false;
    bool isBanner = true;  // else a medium rectangle
    Color background{0, 0, 0, 0};
    std::map<std::string, std::string> extras;
    bool shown() const { return visible && loaded; }  // a banner shows once its load is done
  };

  LocalAdSdk(Engine& engine, LocalAdOptions options);
  ~LocalAdSdk() override;

  void setSdkKey(const std::string& key) override;
  void setUserId(const std::string& id) override;
  void initialize() override;
  void loadInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady(const std::string& adUnitId) const override;
  void showInterstitial(const std::string& adUnitId) override;
  void loadRewarded(const std::string& adUnitId) override;
  bool isRewardedReady(const std::string& adUnitId) const override;
  void showRewarded(const std::string& adUnitId) override;
  void createBanner(const std::string& adUnitId, ViewPosition at) override;
  void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void setBannerBackgroundColor(const std::string& adUnitId, Color c) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;
  void createMRec(const std::string& adUnitId, ViewPosition at) override;
  void showMRec(const std::string& adUnitId) override;
  void hideMRec(const std::string& adUnitId) override;
  void showConsentDialog() override;

  // --- The overlays, for the AdOverlay and its buttons.
  const FullScreen& fullScreen() const { return fullScreen_; }
  // Real seconds until the full-screen advert's close button shows (a
  // rewarded video has then run to its end); 0 when it shows or none is up.
  float closeIn() const;
  // The close button. A rewarded video closed before its end pays nothing.
  void closeFullScreen();
  const std::map<std::string, View>& views() const { return views_; }  // by ad-unit id
  const std::string& userId() const { return userId_; }
  bool consentDialogVisible() const { return consentVisible_; }
  void closeConsentDialog() { consentVisible_ = false; }

  // Closes from the keyboard, delivers the events that are due, then draws.
  void onFrame(float) override;

 private:
  struct Pending {
    double due;  // real seconds
    std::function<void()> fire;
  };
  struct Unit {
    bool loading = false;
    bool ready = false;
  };
  void later(float seconds, std::function<void()> fire);
  void load(std::map<std::string, Unit>& units, const std::string& id, FullScreenHandlers& handlers);
  void show(std::map<std::string, Unit>& units, const std::string& id, FullScreenKind kind,
            FullScreenHandlers& handlers);
  void setVisible(const std::string& id, bool visible);
  bool showsAnything() const;
  void refreshOverlay();
  double now() const { return engine_.time().realTime; }

  Engine& engine_;
  LocalAdOptions options_;
  std::mt19937 draws_;
  std::string userId_;
  bool keyValid_ = false;
  bool initialised_ = false;
  std::map<std::string, Unit> interstitials_, rewardeds_;
  std::map<std::string, View> views_;
  FullScreen fullScreen_;
  bool consentVisible_ = false;
  std::vector<Pending> pending_;
  Ref<AdOverlay> overlay_;  // empty until there is something to draw
};

}  // namespace fo::sdk
