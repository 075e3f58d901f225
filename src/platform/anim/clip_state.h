#pragma once
// The playback state of one clip on one player: where it is, how fast and
// which way it runs, and how much it counts in the blended pose.
#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/engine/ref.h"

namespace fo {

class ClipMixer;

class ClipState {
 public:
  ClipState(std::string name, ClipPtr clip, WrapMode wrap);

  float speed = 1;  // multiplies game time; negative runs backwards (from the end towards 0)
  WrapMode wrap;    // starts as the clip's own

  const std::string& name() const { return name_; }
  const AnimClip* clip() const { return clip_.get(); }
  float length() const;  // seconds; an empty state counts as 1 s

  // Seconds since the clip's start. Unbounded: a looping clip two and a
  // half times round reads 2.5 lengths; a clamped clip past its end reads
  // more than its length.
  float time() const { return static_cast<float>(time_); }
  void setTime(float seconds) { time_ = seconds; }
  // time / length, unbounded the same way.
  float normalizedTime() const { return static_cast<float>(time_ / length()); }
  void setNormalizedTime(float t) { time_ = static_cast<double>(t) * length(); }

  // 0..1: its share of the blended pose; cross-fades move it.
  float weight() const { return weight_; }
  void setWeight(float w) { weight_ = w < 0 ? 0 : w; }
  bool isPlaying() const { return playing_; }

 private:
  friend class ClipMixer;
  std::string name_;
  ClipPtr clip_;
  double time_ = 0;
  float weight_ = 0;
  float targetWeight_ = 0;
  float fadeRate_ = 0;     // weight per second while fading; 0 jumps
  bool playing_ = false;
  bool finished_ = false;  // a once clip reached its end this frame
  std::vector<int> channels_;  // the mixer's channel of each track, -1 while unbound
  std::vector<uint32_t> segments_;  // each track's segment at the last sample (Track::sampleVector)
  std::vector<bool> holds_;  // each track's: constant, alone on its channel, so written once
  float posedAt_ = -1;       // the clip time of the last pose it wrote
};

}  // namespace fo
