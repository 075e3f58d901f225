#pragma once
// The first run's graphics quality: with no "graphics.quality" setting yet,
// the app times frames of the first level played, starting at the quality
// the game starts with (high). While the median frame is over the target
// (55 frames a second) it steps down one level, waits for the new level's
// frames and times again; the first level that holds the target, or the
// lowest, is written to the settings file like the player's own choice,
// which the settings screen then shows and changes. Each level is timed as
// it draws: on a software renderer the lower levels save far less than the
// pixels they drop, since the vertex work stays.
#include <chrono>
#include <functional>
#include <vector>

#include "platform/app/settings.h"
#include "platform/engine/engine.h"

namespace fo::app {

class QualityProbe : public EngineSystem {
 public:
  static constexpr int kSkippedFrames = 30;   // loading, the first shader runs, a new level's warm-up
  static constexpr int kTimedFrames = 60;
  // 55 frames a second: frames held to a 60 Hz display's refresh land a
  // little either side of 16.7 ms, and must not read as too slow.
  static constexpr double kTargetMs = 18.0;

  // Milliseconds on a steady clock; tests give their own.
  using Clock = std::function<double()>;

  // `counts` tells whether the frame drawn now is one to time (a level's).
  QualityProbe(Engine& engine, std::function<bool()> counts, Clock clock = {});
  ~QualityProbe() override;
  QualityProbe(const QualityProbe&) = delete;
  QualityProbe& operator=(const QualityProbe&) = delete;

  void onRender() override;
  bool decided() const { return decided_; }

 private:
  void timed(double median);
  void restart();
  static void use(services::GraphicsQuality q);

  Engine& engine_;
  std::function<bool()> counts_;
  Clock clock_;
  double last_ = 0;
  int frames_ = 0;
  std::vector<double> ms_;
  bool decided_ = false;
};

}  // namespace fo::app
