#pragma once
// Where a voice sits for the listener and how loud distance makes it. The
// mixer is only told a direction; distance is applied here, so a source can
// blend between flat and positional.
#include "platform/engine/math.h"

namespace fo::audio {

struct Ears {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const Ears&) const = default;
};

struct Emitter {
  Vec3 position{0, 0, 0};
  float spatialBlend = 0;  // 0 flat .. 1 positional
  float panStereo = 0;     // -1 .. 1, for the flat share
  float minDistance = 1;   // metres
  float maxDistance = 500; // metres
  bool operator==(const Emitter&) const = default;
};

struct Placement {
  Vec3 direction{0, 0, 1};  // unit vector in the listener's axes (+x right, +z ahead)
  float gain = 1;           // distance attenuation, 0..1
};

// Inverse distance, clamped: 1 inside minDistance, minDistance / d beyond
// it, no quieter than at maxDistance.
float distanceGain(float distance, float minDistance, float maxDistance);

Placement place(const Emitter& e, const Ears& ears);

}  // namespace fo::audio
