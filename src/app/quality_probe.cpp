#include "app/quality_probe.h"

#include <algorithm>
#include <string>
#include <variant>

#include "game/menus/player_settings.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace fo::app {

services::GraphicsQuality qualityForFrameTime(double highMs) {
  // A level costs more than the menu the probe mostly sees, so the high
  // level wants room to spare under 60 frames a second; medium draws
  // about half the pixels of high.
  if (highMs <= 12.0) return services::GraphicsQuality::High;
  if (highMs <= 24.0) return services::GraphicsQuality::Medium;
  return services::GraphicsQuality::Low;
}

// Just after the renderer, so each interval holds a whole frame and its swap.
QualityProbe::QualityProbe(Engine& engine) : engine_(engine) { engine_.addSystem(this, kRenderOrder + 1); }

QualityProbe::~QualityProbe() { engine_.removeSystem(this); }

void QualityProbe::onRender() {
  if (decided_) return;
  const auto now = std::chrono::steady_clock::now();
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
