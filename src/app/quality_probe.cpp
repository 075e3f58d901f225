#include "app/quality_probe.h"

#include <algorithm>
#include <string>
#include <variant>

#include "game/menus/player_settings.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace fo::app {

services::GraphicsQuality qualityForFrameTime(double highMs) {
  // Medium draws about half the pixels of high and low a quarter, without
  // shadows: a level that holds 55 frames a second at high stays there.
  if (highMs <= 18.0) return services::GraphicsQuality::High;
  if (highMs <= 30.0) return services::GraphicsQuality::Medium;
  return services::GraphicsQuality::Low;
}

// Just after the renderer, so each interval holds a whole frame and its swap.
QualityProbe::QualityProbe(Engine& engine, std::function<bool()> counts)
    : engine_(engine), counts_(std::move(counts)) {
  engine_.addSystem(this, kRenderOrder + 1);
}

QualityProbe::~QualityProbe() { engine_.removeSystem(this); }

void QualityProbe::onRender() {
  if (decided_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!counts_()) {  // out of a level: the next one starts afresh
    frames_ = 0;
    ms_.clear();
    return;
  }
  if (frames_++ > kSkippedFrames) ms_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
  last_ = now;
  if (static_cast<int>(ms_.size()) >= kTimedFrames) decide();
}

void QualityProbe::decide() {
  decided_ = true;
  std::nth_element(ms_.begin(), ms_.begin() + static_cast<long>(ms_.size() / 2), ms_.end());
  const double median = ms_[ms_.size() / 2];
  const services::GraphicsQuality q = qualityForFrameTime(median);
  game::PlayerSettings& player = game::PlayerSettings::current();
  player.quality = static_cast<int>(q);
  services::settings().set("graphics.quality", std::get<std::string>(player.values().at("graphics.quality")));
  player.save();
  if (game::PlayerSettings::applyDisplay) game::PlayerSettings::applyDisplay(player);
  log::info("graphics quality ", player.shown("quality"), " chosen from a median frame of ", median, " ms");
}

}  // namespace fo::app
