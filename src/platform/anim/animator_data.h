#pragma once
// What an Animator is made of in data: states, parameters and transitions.
//   "states": [{"name": "Walk", "clip": "soldier_walk", "speed": 1, "loop": true}]
//   "parameters": [{"name": "run", "type": "bool", "value": false},
//                  {"name": "isDie", "type": "trigger"}]
//   "transitions": [{"from": "Idle" | "*", "to": "Walk", "trigger": "go"
//                    | "bool": "run", "value": true, "exitTime": 0.9, "duration": 0.25}]
#include <string>

#include "platform/anim/clip_ref.h"
#include "platform/engine/type_info.h"

namespace fo {

struct AnimatorState {
  std::string name;
  AnimClipRef clip;  // may be empty: a state that only waits
  float speed = 1;   // multiplies the animator's speed
  bool loop = true;  // false holds the last pose, time going on
  bool operator==(const AnimatorState&) const = default;
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool value = false;  // a bool's starting value
  bool operator==(const AnimatorParameter&) const = default;
};

struct AnimatorTransition {
  std::string from;  // a state name, or "*" for any state
  std::string to;
  std::string trigger;  // fires when this trigger is set; consumes it
  std::string boolName;  // fires while this bool equals boolValue
  bool boolValue = true;
  float exitTime = -1;  // normalised time of `from` to reach first; < 0 for none
  float duration = 0;   // cross-fade seconds
  bool operator==(const AnimatorTransition&) const = default;
};

#define FO_ANIMATOR_CODEC(Type)                                                      \
  template <>                                                                        \
  struct FieldCodec<Type> {                                                          \
    static const char* kind();                                                       \
    static void read(const DataView& v, Type& out, ReadContext& ctx, bool required); \
  };
FO_ANIMATOR_CODEC(AnimatorState)
FO_ANIMATOR_CODEC(AnimatorParameter)
FO_ANIMATOR_CODEC(AnimatorTransition)
#undef FO_ANIMATOR_CODEC

}  // namespace fo
