#include "app/quality_probe.h"

#include <algorithm>
#include <string>
#include <variant>

#include "game/menus/player_settings.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace fo::app {

namespace {
double steadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Just after the renderer, so each interval holds a whole frame and its swap.
QualityProbe::QualityProbe(Engine& engine, std::function<bool()> counts, Clock clock)
    : engine_(engine), counts_(std::move(counts)), clock_(clock ? std::move(clock) : Clock(steadyMs)) {
  engine_.addSystem(this, kRenderOrder + 1);
}

QualityProbe::~QualityProbe() { engine_.removeSystem(this); }

void QualityProbe::restart() {
  frames_ = 0;
  ms_.clear();
}

void QualityProbe::onRender() {
  if (decided_) return;
  const double now = clock_();
  if (!counts_()) {  // out of a level: the next one starts afresh
    restart();
    return;
  }
  if (frames_++ > kSkippedFrames) ms_.push_back(now - last_);
  last_ = now;
  if (static_cast<int>(ms_.size()) < kTimedFrames) return;
  std::nth_element(ms_.begin(), ms_.begin() + static_cast<long>(ms_.size() / 2), ms_.end());
  timed(ms_[ms_.size() / 2]);
}

void QualityProbe::timed(double median) {
  game::PlayerSettings& player = game::PlayerSettings::current();
  const auto q = static_cast<services::GraphicsQuality>(player.quality);
  log::info("graphics quality ", player.shown("quality"), ": median frame ", median, " ms");
  if (median > kTargetMs && q != services::GraphicsQuality::Low) {
    use(static_cast<services::GraphicsQuality>(player.quality - 1));
    restart();
    return;
  }
  decided_ = true;
  services::settings().set("graphics.quality", std::get<std::string>(player.values().at("graphics.quality")));
  player.save();
  log::info("graphics quality ", player.shown("quality"), " chosen");
}

// The level is put to work at once, but written only once chosen: a run
// that ends mid-probe probes again next time.
void QualityProbe::use(services::GraphicsQuality q) {
  game::PlayerSettings& player = game::PlayerSettings::current();
  player.quality = static_cast<int>(q);
  if (game::PlayerSettings::applyDisplay) game::PlayerSettings::applyDisplay(player);
}

}  // namespace fo::app
