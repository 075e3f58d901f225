#pragma once
// Plays, fades and blends the clip states of one animated object and finds
// the events playback passes. ClipPlayer and Animator both drive one.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip_state.h"
#include "platform/engine/ref.h"

namespace fo {

class Component;
class Object;

// An event that playback passed, to be called once the pose is written.
struct FiredEvent {
  std::string op;
  Value arg;
  std::string clip;  // for messages
};

// Calls each event's operation on the object of `owner`, the component
// playing the clip; one that no component there has warns once.
void callEvents(const Component& owner, const std::vector<FiredEvent>& fired);

class ClipMixer {
 public:
  // Adds a state and returns its index. `clip` may be empty (a state with
  // no keys, 1 s long).
  int add(std::string name, ClipPtr clip, WrapMode wrap);
  int find(std::string_view name) const;  // -1 when absent
  size_t size() const { return states_.size(); }
  ClipState& operator[](size_t i) { return states_[i]; }
  const ClipState& operator[](size_t i) const { return states_[i]; }

  // Starts state `i` at full weight and stops every other. A state that is
  // playing keeps its time; one that stopped at its end starts again.
  void play(int i);
  // Fades state `i` in and every other out over `seconds` (<= 0: play).
  void crossFade(int i, float seconds);
  void stop(int i);  // stops and rewinds
  void stopAll();
  // Back to the start of the current direction: 0, or the end for a
  // negative speed.
  void rewind(int i);
  bool anyPlaying() const;

  // Advances every playing state by `dt` game seconds, appends the events
  // passed, and writes the blended pose onto the transforms below `root`.
  // With `pose` false (a character sampled every few frames) the pose is
  // left as it is, unless a clip ends now: its last pose is the one it holds.
  void update(Object& root, float dt, std::vector<FiredEvent>& fired, bool pose = true);
  // Something else may have moved the animated transforms (the component
  // was off): the next pose writes every track again.
  void repose() { settledState_ = -1; }

 private:
  // One animated property of one transform, and its value before any clip
  // touched it (the share of the pose no state claims goes to it).
  struct Channel {
    ObjectRef target;
    TrackProperty property;
    Vec3 restVector;
    Quat restRotation;
    float weight = 0;  // summed during a sample; the values below are set once it is > 0
    Vec3 vector{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
  };
  void start(ClipState& s);
  void rewindState(ClipState& s);
  void advance(ClipState& s, float dt, std::vector<FiredEvent>& fired);
  void bind(Object& root, ClipState& s);
  void sample(Object& root);
  int channelFor(Object& target, TrackProperty p);

  std::deque<ClipState> states_;  // a deque: states handed out stay put as more are added
  std::vector<Channel> channels_;
  // The state that alone, at full weight, wrote the last pose, or -1: its
  // constant tracks have written their values then and are not sampled again
  // while it stays alone.
  int settledState_ = -1;
};

}  // namespace fo
