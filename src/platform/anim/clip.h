#pragma once
// An animation clip: keyframes on child transforms and hooks at given times.
// Clips are shared and never change once loaded; the playback state of a
// clip lives in ClipState.
#include <cstdint>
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
  // One key, or every key the same: found by settle() when the clip loads,
  // sampled without looking at the time.
  bool constant = false;

  // Marks the track constant when it is; readers call it once the keys are in.
  void settle();

  bool operator==(const Track&) const = default;

  // Position or scale at `t` (linear between keys, held before the first
  // and after the last key). `hint` is the segment the last sample of this
  // track found (a playing clip keeps one per track, 0 to start): playback
  // moving on finds its segment there or in the next one without a search.
  Vec3 sampleVector(float t, uint32_t& hint) const;
  // Rotation at `t`, between keys along the shorter arc.
  Quat sampleRotation(float t, uint32_t& hint) const;
  Vec3 sampleVector(float t) const {
    uint32_t hint = 0;
    return sampleVector(t, hint);
  }
  Quat sampleRotation(float t) const {
    uint32_t hint = 0;
    return sampleRotation(t, hint);
  }
};

// `share` of the way from `a` to `b` along the shorter arc. Close rotations
// (the keys of a baked clip, a blend between two poses of one stride) take a
// normalised lerp, within 0.01 degrees of the slerp; wider ones slerp.
Quat blendRotation(const Quat& a, const Quat& b, float share);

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
