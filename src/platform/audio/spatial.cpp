/*
 * Turns an emitter and the listener's pose into a unit direction and a gain, mixing a panned flat
 * placement with a positional one by the clamped blend.
 */
#include "platform/audio/spatial.h"

#include <algorithm>
#include <cmath>

namespace fo::audio {

float distanceGain(float distance, float minDistance, float maxDistance) {
  const float near = std::max(minDistance, 1e-3f);
  // Raised to at least near, because std::clamp needs ordered bounds. With limits 2 and 10,
  // distance 4 gives 0.5 and distance 50 gives 0.2.
  const float far = std::max(maxDistance, near);
  return near / std::clamp(distance, near, far);
}

Placement place(const Emitter& e, const Ears& ears) {
  const float blend = std::clamp(e.spatialBlend, 0.0f, 1.0f);
  const float pan = std::clamp(e.panStereo, -1.0f, 1.0f);
  const Vec3 flat{pan, 0, std::sqrt(1 - pan * pan)};
  if (blend <= 0) return {flat, 1};

  const Vec3 local = glm::inverse(ears.rotation) * (e.position - ears.position);
  const float distance = glm::length(local);
  // A source inside the listener's head has no direction: it sounds ahead.
  const Vec3 positional = distance > 1e-4f ? local / distance : Vec3{0, 0, 1};
  Vec3 direction = flat + (positional - flat) * blend;
  const float len = glm::length(direction);
  // Opposite directions can cancel: flat ahead, source directly behind and blend 0.5 sum to zero,
  // which cannot be normalised.
  direction = len > 1e-4f ? direction / len : Vec3{0, 0, 1};
  const float gain = 1 + (distanceGain(distance, e.minDistance, e.maxDistance) - 1) * blend;
  return {direction, gain};
}

}  // namespace fo::audio
