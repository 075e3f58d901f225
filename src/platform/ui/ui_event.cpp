/*
 * Checks a UI event's fields while its data loads, ties it to its target through a deferred
 * lookup, and later calls the operation by name on that target. An event that can't be delivered
 * logs a warning and returns false; fire ignores that result, so the events after it still run.
 */
#include "platform/ui/ui_event.h"

#include "platform/engine/log.h"

namespace fo {

bool invoke(const UiEvent& e, const Value& arg) {
  Object* target = e.target.get();
  if (!target || target->destroyed()) {
    // The key holds only the operation, since a target that is gone can't give its path: two dead
    // targets with the same operation share one warning.
    log::writeOnce(log::concat("uievent-target:", e.op), log::Level::Warning,
                   log::concat("UI event \"", e.op, "\": its target object is gone"));
    return false;
  }
  if (target->call(e.op, arg) > 0) return true;
  log::writeOnce(log::concat("uievent-op:", target->path(), ":", e.op), log::Level::Warning,
                 log::concat("UI event: nothing on ", target->path(), " has the operation \"", e.op, "\""));
  return false;
}

void fire(const std::vector<UiEvent>& events, const Value& fallback) {
  for (const UiEvent& e : events) invoke(e, kindOf(e.arg) == ValueKind::None ? fallback : e.arg);
}

const char* FieldCodec<UiEvent>::kind() { return "UI event"; }

void FieldCodec<UiEvent>::read(const DataView& v, UiEvent& out, ReadContext& ctx, bool) {
  if (!v.isObject())
    return ctx.error(v, std::string("expected {\"target\": path, \"op\": name, \"arg\": value}, found ") + v.typeName());
  for (const std::string& key : v.keys())
    if (key != "target" && key != "op" && key != "arg") ctx.error(v[key], "unknown field \"" + key + "\"");
  if (!v["op"].isString()) return ctx.error(v, "a UI event needs \"op\": the operation's name");
  if (!v["target"].isString()) return ctx.error(v, "a UI event needs \"target\": an object path");
  out.op = v["op"].asString();
  if (v["arg"].present()) FieldCodec<Value>::read(v["arg"], out.arg, ctx, false);
  // The deferred lookup writes through this pointer, so the event must stay at this address until
  // it has run.
  UiEvent* slot = &out;
  ctx.deferObject(v["target"], true, [slot](Object* o) {
    slot->target = ObjectRef(o);
    for (const auto& c : o->components())
      if (c->type().findOp(slot->op)) return true;
    return false;
  }, "component with the operation \"" + out.op + "\"");
}

}  // namespace fo
