#pragma once
// Game time. Game delta = real delta x time scale; the time scale is
// engine-wide and survives scene loads. Inside a fixed step, delta() is the
// fixed step.
#include <cstdint>

namespace fo {

struct TimeState {
  float timeScale = 1.0f;
  float fixedStep = 0.02f;          // seconds of game time per physics step, > 0
  float maxRealDelta = 0.25f;       // a longer frame (a hitch) counts as this
  int maxStepsPerFrame = 8;         // physics catch-up limit; the excess is dropped
  float realDelta = 0;              // seconds, clamped
  float gameDelta = 0;              // realDelta * timeScale
  float smoothDelta = 1.0f / 60.0f; // low-pass filtered gameDelta
  double gameTime = 0;              // seconds of game time since start
  double realTime = 0;              // seconds of real time since start
  double fixedTime = 0;             // game time reached by the physics steps
  double levelLoadTime = 0;         // gameTime when the current scene loaded
  uint64_t frameCount = 0;
  bool inFixedStep = false;

  float delta() const { return inFixedStep ? fixedStep : gameDelta; }
  float timeSinceLevelLoad() const { return static_cast<float>(gameTime - levelLoadTime); }
};

}  // namespace fo
