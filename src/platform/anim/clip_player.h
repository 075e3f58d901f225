#pragma once
// Plays named clips on the object it sits on and its children: play,
// cross-fade, stop, rewind, per-clip speed, time and weight. Advances on game
// time in its frame tick, so a time scale of 0 freezes it. Events of a clip
// call named operations on this object as playback passes them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip_mixer.h"
#include "platform/anim/clip_ref.h"
#include "platform/anim/pose_lod.h"
#include "platform/engine/type_info.h"

namespace fo {

class ClipPlayer : public Component {
 public:
  std::vector<AnimClipRef> clips;
  bool playAutomatically = true;  // plays defaultClip (or the first clip) when created
  std::string defaultClip;
  PoseLod lod;  // how often the pose is sampled far away or out of view

  static void describe(TypeBuilder<ClipPlayer>& t);

  // Adds a clip after creation; a clip of a name already held is ignored
  // with a warning. Returns its state, or nullptr when ignored.
  ClipState* addClip(ClipPtr clip);

  // Plays `name` at full weight and stops every other clip. A request for
  // the clip already playing leaves it running. False, with one warning,
  // for a name this player does not have.
  bool play(std::string_view name);
  // Fades `name` in and the others out over `fadeSeconds`; the others stop
  // once faded out. A playing clip keeps its time.
  bool crossFade(std::string_view name, float fadeSeconds);
  void stop();  // every clip, rewound
  void stop(std::string_view name);
  // Moves `name` back to its start (its end when the speed is negative).
  void rewind(std::string_view name);
  bool isPlaying() const;  // any clip
  bool isPlaying(std::string_view name) const;
  // The playback state of `name`; nullptr, with one warning, when absent.
  ClipState* state(std::string_view name);

  // Named operations for data (buttons, events).
  void PlayOp(std::string name) { play(name); }
  void StopOp() { stop(); }
  void RewindOp(std::string name) { rewind(name); }

  void onCreate() override;
  void onEnable() override;
  void onTick() override;

 private:
  int indexOf(std::string_view name);  // warns once when absent
  // The data's clips join the mixer at creation, or sooner when something
  // asks for one first: a parent switched on with this object plays its
  // clips before this player has been created.
  void takeClips();

  ClipMixer mixer_;
  PoseClock poseClock_;
  bool clipsTaken_ = false;
};

// A need (needs.h) of a clip player holding every clip of `names`.
Need needClips(std::vector<std::string> names, std::string what);

}  // namespace fo
