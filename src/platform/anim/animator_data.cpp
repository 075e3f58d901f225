/*
 * Reads animator states, parameters and transitions from data into their structs. Each reader
 * gives up on anything but an object, then checks the keys, copies the members present and finally
 * tests rules that span members. Errors after the object check don't stop the read, so one pass
 * can report several. Names are only required to be non-empty here; Animator::build matches them
 * to each other.
 */
#include "platform/anim/animator_data.h"

#include "platform/anim/data_keys.h"

namespace fo {

namespace {
anim_detail::ErrorFn reporter(ReadContext& ctx) {
  // Captures ctx by reference, so the returned function must not outlive it.
  return [&ctx](const DataView& at, const std::string& reason) { ctx.error(at, reason); };
}

// Reads member `key` of `v` into `out` when it is there.
template <class M>
void member(const DataView& v, const char* key, M& out, ReadContext& ctx) {
  // An absent key leaves `out` untouched, which is how the structs' defaults survive, such as a
  // state's speed of 1.
  if (const DataView m = v[key]; m.present()) FieldCodec<M>::read(m, out, ctx, false);
}

bool needObject(const DataView& v, ReadContext& ctx, const char* what) {
  if (v.isObject()) return true;
  ctx.error(v, std::string("expected ") + what + ", found " + v.typeName());
  return false;
}

void needName(const DataView& v, const char* key, std::string& out, ReadContext& ctx) {
  member(v, key, out, ctx);
  // A missing name and an empty one both fail; the error points at the value if there is one,
  // otherwise at the whole object.
  if (out.empty()) ctx.error(v[key].present() ? v[key] : v, std::string("expected \"") + key + "\", a name");
}
}  // namespace

const char* FieldCodec<AnimatorState>::kind() { return "animator state"; }
void FieldCodec<AnimatorState>::read(const DataView& v, AnimatorState& out, ReadContext& ctx, bool) {
  if (!needObject(v, ctx, "a state {\"name\", \"clip\", \"speed\", \"loop\"}")) return;
  anim_detail::onlyKnownKeys(v, {"name", "clip", "speed", "loop"}, reporter(ctx));
  needName(v, "name", out.name, ctx);
  member(v, "clip", out.clip, ctx);
  member(v, "speed", out.speed, ctx);
  member(v, "loop", out.loop, ctx);
}

const char* FieldCodec<AnimatorParameter>::kind() { return "animator parameter"; }
void FieldCodec<AnimatorParameter>::read(const DataView& v, AnimatorParameter& out, ReadContext& ctx, bool) {
  if (!needObject(v, ctx, "a parameter {\"name\", \"type\", \"value\"}")) return;
  anim_detail::onlyKnownKeys(v, {"name", "type", "value"}, reporter(ctx));
  needName(v, "name", out.name, ctx);
  // Stands when "type" is absent, so a parameter without one is a bool.
  std::string type = "bool";
  member(v, "type", type, ctx);
  if (type == "trigger") out.type = AnimatorParameterType::Trigger;
  else if (type == "bool") out.type = AnimatorParameterType::Bool;
  else ctx.error(v["type"], "expected \"bool\" or \"trigger\"");
  if (out.type == AnimatorParameterType::Trigger && v["value"].present())
    ctx.error(v["value"], "a trigger has no starting value");
  member(v, "value", out.value, ctx);
}

const char* FieldCodec<AnimatorTransition>::kind() { return "animator transition"; }
void FieldCodec<AnimatorTransition>::read(const DataView& v, AnimatorTransition& out, ReadContext& ctx, bool) {
  if (!needObject(v, ctx, "a transition {\"from\", \"to\", ...}")) return;
  anim_detail::onlyKnownKeys(v, {"from", "to", "trigger", "bool", "value", "exitTime", "duration"},
                             reporter(ctx));
  needName(v, "from", out.from, ctx);
  needName(v, "to", out.to, ctx);
  member(v, "trigger", out.trigger, ctx);
  member(v, "bool", out.boolName, ctx);
  member(v, "value", out.boolValue, ctx);
  member(v, "exitTime", out.exitTime, ctx);
  member(v, "duration", out.duration, ctx);
  // The default of -1 means no exit time, so only a negative that was written out is an error.
  if (v["exitTime"].present() && out.exitTime < 0) ctx.error(v["exitTime"], "expected a normalised time >= 0");
  // Needs no presence test, since the default of 0 passes.
  if (out.duration < 0) ctx.error(v["duration"], "expected seconds >= 0");
  if (v["value"].present() && out.boolName.empty()) ctx.error(v["value"], "\"value\" needs a \"bool\"");
  // One with no condition would fire every frame and hold no state.
  if (out.trigger.empty() && out.boolName.empty() && !v["exitTime"].present())
    ctx.error(v, "a transition needs a \"trigger\", a \"bool\" or an \"exitTime\"");
}

}  // namespace fo
