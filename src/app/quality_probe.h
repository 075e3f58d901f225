#pragma once
// The first run's graphics quality: with no "graphics.quality" setting yet,
// the app times the first frames of the first level played (at the high
// quality they start with; the menu costs far less than a level) and keeps
// the highest level this machine can hold, written to the settings file
// like the player's own choice, which the settings screen then shows and
// changes.
#include <chrono>
#include <functional>
#include <vector>

#include "platform/app/settings.h"
#include "platform/engine/engine.h"

namespace fo::app {

// The level a median frame of `highMs` milliseconds at the high quality
// calls for: the lower levels draw far fewer pixels.
services::GraphicsQuality qualityForFrameTime(double highMs);

class QualityProbe : public EngineSystem {
 public:
  static constexpr int kSkippedFrames = 30;   // loading, the first shader runs
  static constexpr int kTimedFrames = 60;

  // `counts` tells whether the frame drawn now is one to time (a level's).
  QualityProbe(Engine& engine, std::function<bool()> counts);
  ~QualityProbe() override;
  QualityProbe(const QualityProbe&) = delete;
  QualityProbe& operator=(const QualityProbe&) = delete;

  void onRender() override;
  bool decided() const { return decided_; }

 private:
  void decide();

  Engine& engine_;
  std::function<bool()> counts_;
  std::chrono::steady_clock::time_point last_{};
  int frames_ = 0;
  std::vector<double> ms_;
  bool decided_ = false;
};

}  // namespace fo::app
