#pragma once
// A state machine of clips: named states, bool and trigger parameters, and
// transitions between states that cross-fade. Advances on game time times
// its speed in its frame tick; disabling it freezes it on its pose.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_data.h"
#include "platform/anim/clip_mixer.h"
#include "platform/anim/pose_lod.h"

namespace fo {

class Animator : public Component {
 public:
  // The four lists below are read when the component is created.
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;  // tried in order; the first that holds fires
  std::string defaultState;  // "" for the first state
  float speed = 1;           // multiplies every state's speed; 0 holds the pose
  PoseLod lod;               // how often the pose is sampled far away or out of view

  static void describe(TypeBuilder<Animator>& t);

  // Goes to `state` at once, from its start. Already in it: keeps running.
  // Unknown names warn once and are ignored (false).
  bool play(std::string_view state);
  // As play, cross-fading over `seconds`.
  bool crossFade(std::string_view state, float seconds);
  void setTrigger(std::string_view name);  // stays set until a transition uses it
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;  // false for unknown names
  const std::string& currentState() const;    // "" before the first state
  bool isInState(std::string_view state) const;
  // Of the current state: 0 at its start, 1 at its end; goes on counting
  // past 1 (loops, or a held last pose). 0 when there is no state.
  float normalizedTime() const;

  // Named operations for data (buttons, animation events, scene scripts).
  void PlayOp(std::string state) { play(state); }
  void SetTriggerOp(std::string name) { setTrigger(name); }
  void ResetTriggerOp(std::string name) { resetTrigger(name); }

  void onCreate() override;
  void onEnable() override;
  void onTick() override;

 private:
  // A transition with its names looked up once.
  struct Link {
    int from;  // state index, -1 for any state
    int to;
    int trigger = -1;  // parameter indices, -1 for none
    int boolParam = -1;
    AnimatorTransition data;
  };
  void build();  // once: states, parameters and transitions from the fields
  int stateIndex(std::string_view name) const;  // warns once when absent
  int parameterIndex(std::string_view name, AnimatorParameterType type) const;  // warns too
  void syncValues();
  void warnOnce(std::string_view key, std::string_view message) const;
  void enter(int state, float fadeSeconds);
  bool holds(const Link& l) const;
  void checkTransitions();

  ClipMixer mixer_;  // one clip state per entry of `states`, same order
  PoseClock poseClock_;
  std::vector<float> stateSpeeds_;  // `states` speeds as read at creation
  std::vector<Link> links_;
  bool built_ = false;
  std::vector<bool> values_;  // by parameter: a bool's value, or whether a trigger is set
  int current_ = -1;
};

}  // namespace fo
