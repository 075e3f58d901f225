#pragma once
// An animation clip: keyframes on child transforms and hooks at given times.
// Clips are shared and never change once loaded; the playback state of a
// clip lives in ClipState.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/value.h"

namespace fo {

// What happens when playback runs off either end of a clip.
enum class WrapMode {
  Once,      // stops on the last pose (the first when playing backwards)
  Loop,      // starts again from the other end
  PingPong,  // turns round at each end
  Clamp,     // holds the end pose and keeps playing: time goes on past the end
};
const char* wrapName(WrapMode w);

enum class TrackProperty { Position, Rotation, Scale };

struct Keyframe {
  float time;  // seconds from the clip's start, in [0, length]
  Vec3 value;  // position or scale; Euler degrees for rotation as written
  Quat rotation{1, 0, 0, 0};  // the rotation keys, converted once at load
  bool operator==(const Keyframe&) const = default;
};

struct Track {
  std::string path;  // child below the animated object ("Arm/Hand"); "" is the object itself
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // at least one, in time order
  bool operator==(const Track&) const = default;

  // Position or scale at `t` (linear between keys, held before the first
  // and after the last key).
  Vec3 sampleVector(float t) const;
  // Rotation at `t`, slerped between keys.
  Quat sampleRotation(float t) const;
};

struct ClipEvent {
  float time;      // seconds, in [0, length]
  std::string op;  // named operation called on the animated object
  Value arg;       // none, bool, int, float or string
  bool operator==(const ClipEvent&) const = default;
};

struct AnimClip {
  std::string name;  // the name it is played by
  float length = 1;  // seconds, > 0
  WrapMode wrap = WrapMode::Once;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // in time order
  bool operator==(const AnimClip&) const = default;

  // Seconds into the clip's keys for an unbounded playback time under
  // `wrap` (a looping clip at 2.5 lengths samples at half its length).
  float localTime(double playTime, WrapMode wrap) const;
};

using ClipPtr = std::shared_ptr<const AnimClip>;

}  // namespace fo
