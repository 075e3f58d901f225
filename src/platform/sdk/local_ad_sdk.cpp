/*
 * Simulates an ad network on the engine's frame loop. Calls made by the game update the unit and
 * view maps or the one full-screen slot, and queue their results through later(). Each frame,
 * onFrame() runs the results that are due and then brings the overlay up to date with that state.
 * Nothing loads until initialize() has run with a valid key and its delayed result has arrived; a
 * full-screen advert must then be loaded before each show.
 */
#include "platform/sdk/local_ad_sdk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_config.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/ui/ui_system.h"

namespace fo::sdk {
namespace {
constexpr int kErrorNoFill = 204;
constexpr int kErrorNotReady = -24;

// The setting clamped to [lo, hi] before it is narrowed (converting a double
// outside the target's range is undefined); not a number keeps `fallback`.
template <class T>
T clamped(const services::Settings& s, std::string_view name, T fallback, double lo, double hi) {
  const double v = s.number(name, static_cast<double>(fallback));
  // std::clamp would hand a NaN straight through, since every comparison with it is false, so it
  // is caught first.
  if (std::isnan(v)) return fallback;
  return static_cast<T>(std::clamp(v, lo, hi));
}

// Delays longer than a day are a typing error, not a test of patience.
constexpr double kLongestDelay = 86400;
}  // namespace

LocalAdOptions LocalAdOptions::fromSettings(const services::Settings& s) {
  LocalAdOptions o;
  o.loadFailFraction = clamped(s, "ads.local.failFraction", o.loadFailFraction, 0, 1);
  o.loadDelay = clamped(s, "ads.local.loadDelay", o.loadDelay, 0, kLongestDelay);
  // The cast to int drops the fraction: 1.7 gives state 1, while 5 is clamped to 2.
  o.consentDialogState = clamped(s, "ads.local.consent", o.consentDialogState, 0, 2);
  // A seed is a whole number in 0..2^32-1; anything else keeps the default.
  const double seed = s.number("ads.local.seed", o.seed);
  // NaN fails the first comparison, and 1.5 fails the last because its floor is 1. The range is
  // tested before the cast, which would be undefined outside it.
  if (seed >= 0 && seed <= static_cast<double>(UINT32_MAX) && seed == std::floor(seed))
    o.seed = static_cast<uint32_t>(seed);
  o.rewardedLength = clamped(s, "ads.local.rewardedSeconds", o.rewardedLength, 0, kLongestDelay);
  o.interstitialCloseDelay = clamped(s, "ads.local.closeDelay", o.interstitialCloseDelay, 0, kLongestDelay);
  return o;
}

LocalAdSdk::LocalAdSdk(Engine& engine, LocalAdOptions options)
    : engine_(engine), options_(options), draws_(options.seed) {
  engine_.addSystem(this);
}

// The overlay was made from this object, so it is released while the object is still whole.
// Leaving the engine's systems matches the constructor's addSystem().
LocalAdSdk::~LocalAdSdk() {
  if (AdOverlay* o = overlay_.get()) o->release();
  engine_.removeSystem(this);
}

// Even a delay of 0 waits for a delivery in onFrame(), so a handler never runs inside the call
// that caused it. An event queued by a handler waits for a later frame.
void LocalAdSdk::later(float seconds, std::function<void()> fire) {
  pending_.push_back({now() + seconds, std::move(fire)});
}

void LocalAdSdk::onFrame(float) {
  // Before the delivery, so a key closes with the same timing as a click.
  if (fullScreen_.kind != FullScreenKind::None && closeIn() <= 0 &&
      (input::keyWentDown("escape") || input::keyWentDown("return")))
    closeFullScreen();

  // Handlers may ask for more events: take out the due ones before firing.
  std::vector<Pending> due;
  const double t = now();
  // Waiting events move to the front and due ones to the back, each group in queue order. With t =
  // 10 and due times 12, 10, 9.5, the first stays and the others fire as 10, then 9.5: by order of
  // request, not by due time.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [t](const Pending& p) { return p.due > t; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.fire();

  refreshOverlay();
}

bool LocalAdSdk::showsAnything() const {
  if (fullScreen_.kind != FullScreenKind::None || consentVisible_) return true;
  return std::ranges::any_of(views_, [](const auto& entry) { return entry.second.shown(); });
}

void LocalAdSdk::refreshOverlay() {
  AdOverlay* overlay = overlay_.get();
  if (!overlay) {
    // Made on first need only: most runs never show an advert, and an
    // engine without a UI system has nothing to draw with.
    if (!showsAnything() || !UiSystem::of(engine_)) return;
    overlay = &AdOverlay::create(engine_, *this);
    overlay_ = overlay;
  }
  overlay->refresh();
}

// ---------------------------------------------------------------- set-up

void LocalAdSdk::setSdkKey(const std::string& key) { keyValid_ = isSdkKeyForm(key); }

void LocalAdSdk::setUserId(const std::string& id) { userId_ = id; }

void LocalAdSdk::initialize() {
  if (!keyValid_) {
    // Off is the default: one line says so (a malformed key was named by
    // the settings reader already).
    log::writeOnce("ads.sdk.key", log::Level::Info, "adverts are off: the settings hold no valid ad SDK key");
    return;
  }
  const SdkConfiguration config{options_.consentDialogState};
  later(options_.loadDelay, [this, config] {
    // Set before the handler runs, so onInitialized can already load adverts and create views;
    // those calls are ignored while this is false.
    initialised_ = true;
    if (onInitialized) onInitialized(config);
  });
}

void LocalAdSdk::showConsentDialog() { consentVisible_ = true; }

// ---------------------------------------------------------------- full-screen adverts

void LocalAdSdk::load(std::map<std::string, Unit>& units, const std::string& id, FullScreenHandlers& handlers) {
  if (!initialised_ || id.empty()) return;
  Unit& u = units[id];
  if (u.loading || u.ready) return;  // one request at a time per unit, as real SDKs do
  u.loading = true;
  // Drawn at the request, not at delivery, so the seed and the order of requests across both
  // advert kinds decide the outcomes. A fraction of 0 fails nothing, as no draw lies below 0.
  const bool fails = std::uniform_real_distribution<float>(0, 1)(draws_) < options_.loadFailFraction;
  // The map and the handlers are members, like the queue holding this closure, so references to
  // them last long enough. The id is copied because the caller's string may not.
  later(options_.loadDelay, [&units, &handlers, id, fails] {
    Unit& unit = units[id];
    // Both flags are settled before a handler runs, so loadFailed may request the same unit again
    // and loaded may show it at once.
    unit.loading = false;
    unit.ready = !fails;
    if (fails && handlers.loadFailed) handlers.loadFailed(id, {kErrorNoFill, "no fill"});
    if (!fails && handlers.loaded) handlers.loaded(id);
  });
}

void LocalAdSdk::show(std::map<std::string, Unit>& units, const std::string& id, FullScreenKind kind,
                      FullScreenHandlers& handlers) {
  auto it = units.find(id);
  // A show refused because another advert is up leaves a ready unit ready for a later try.
  if (it == units.end() || !it->second.ready || fullScreen_.kind != FullScreenKind::None) {
    later(0, [&handlers, id] {
      if (handlers.displayFailed) handlers.displayFailed(id, {kErrorNotReady, "advert not ready"});
    });
    return;
  }
  // One load pays for one show: the unit needs a new load before it can appear again. The slot is
  // filled now, before the displayed event, so a second show in the same frame is refused.
  it->second.ready = false;
  fullScreen_ = {kind, id, now()};
  later(0, [this, &handlers, kind, id] {
    engine_.notifyFocus(false);
    if (handlers.displayed) handlers.displayed(id);
    if (kind == FullScreenKind::Rewarded && rewarded.revenuePaid) rewarded.revenuePaid(id);
  });
}

float LocalAdSdk::closeIn() const {
  if (fullScreen_.kind == FullScreenKind::None) return 0;
  const float wait =
      fullScreen_.kind == FullScreenKind::Rewarded ? options_.rewardedLength : options_.interstitialCloseDelay;
  // A rewarded advert shown at 100 with a length of 5 gives 2 at time 103, and 0 from 105 on.
  return static_cast<float>(std::max(0.0, fullScreen_.shownAt + wait - now()));
}

void LocalAdSdk::closeFullScreen() {
  if (fullScreen_.kind == FullScreenKind::None) return;
  const FullScreen closed = fullScreen_;
  // Measured before the slot is cleared, because closeIn() returns 0 with no advert up and every
  // early close would then count as watched.
  const bool watched = closeIn() <= 0;
  fullScreen_ = {};
  later(0, [this, closed, watched] {
    engine_.notifyFocus(true);
    FullScreenHandlers& handlers = closed.kind == FullScreenKind::Rewarded ? rewarded : interstitial;
    // The reward comes before hidden, so a game that reacts to hidden already knows whether it was
    // earned.
    if (closed.kind == FullScreenKind::Rewarded && watched && rewarded.rewardReceived)
      rewarded.rewardReceived(closed.adUnitId, {"reward", 1});
    if (handlers.hidden) handlers.hidden(closed.adUnitId);
  });
}

void LocalAdSdk::loadInterstitial(const std::string& id) { load(interstitials_, id, interstitial); }
void LocalAdSdk::loadRewarded(const std::string& id) { load(rewardeds_, id, rewarded); }

bool LocalAdSdk::isInterstitialReady(const std::string& id) const {
  // find() rather than operator[], which would add an entry for each id asked about and cannot be
  // used on a const map.
  auto it = interstitials_.find(id);
  return it != interstitials_.end() && it->second.ready;
}

bool LocalAdSdk::isRewardedReady(const std::string& id) const {
  auto it = rewardeds_.find(id);
  return it != rewardeds_.end() && it->second.ready;
}

void LocalAdSdk::showInterstitial(const std::string& id) {
  show(interstitials_, id, FullScreenKind::Interstitial, interstitial);
}

void LocalAdSdk::showRewarded(const std::string& id) { show(rewardeds_, id, FullScreenKind::Rewarded, rewarded); }

// ---------------------------------------------------------------- banner and medium rectangle

void LocalAdSdk::createBanner(const std::string& id, ViewPosition at) {
  if (!initialised_ || id.empty()) return;
  // A repeated call for a known id moves the view but keeps its visibility, background and extras.
  View& v = views_[id];
  v.at = at;
  v.isBanner = true;
  later(options_.loadDelay, [this, id] {
    views_[id].loaded = true;
    if (onBannerLoaded) onBannerLoaded(id);
  });
}

void LocalAdSdk::setBannerExtraParameter(const std::string& id, const std::string& key, const std::string& value) {
  if (auto it = views_.find(id); it != views_.end()) it->second.extras[key] = value;
}

void LocalAdSdk::setBannerBackgroundColor(const std::string& id, Color c) {
  if (auto it = views_.find(id); it != views_.end()) it->second.background = c;
}

void LocalAdSdk::createMRec(const std::string& id, ViewPosition at) {
  if (!initialised_ || id.empty()) return;
  View& v = views_[id];
  v.at = at;
  v.isBanner = false;
  // Needs no load event, so the rectangle appears as soon as it is made visible.
  v.loaded = true;
}

void LocalAdSdk::setVisible(const std::string& id, bool visible) {
  // Only records the wish: a banner shown before its load finishes appears once loaded is set. Ids
  // that were never created are ignored.
  if (auto it = views_.find(id); it != views_.end()) it->second.visible = visible;
}

void LocalAdSdk::showBanner(const std::string& id) { setVisible(id, true); }
void LocalAdSdk::hideBanner(const std::string& id) { setVisible(id, false); }
void LocalAdSdk::showMRec(const std::string& id) { setVisible(id, true); }
void LocalAdSdk::hideMRec(const std::string& id) { setVisible(id, false); }

}  // namespace fo::sdk
