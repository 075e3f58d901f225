#pragma once
// A binding from a UI element to a named operation on another object, read
// from data as {"target": path, "op": name, "arg": value}. The loader checks
// that the target has the operation.
#include <string>
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

struct UiEvent {
  ObjectRef target;
  std::string op;
  Value arg;  // none when the data gives no "arg"
  bool operator==(const UiEvent&) const = default;
};

// Calls the event's operation on its target with `arg`; false (logged once)
// when the target is gone or nothing on it has the operation.
bool invoke(const UiEvent& e, const Value& arg);
// Calls each event with its own argument, or with `fallback` when the data
// gave none.
void fire(const std::vector<UiEvent>& events, const Value& fallback);

template <>
struct FieldClone<UiEvent> {
  static void copy(UiEvent& to, const UiEvent& from, const CloneMap& map) {
    FieldClone<ObjectRef>::copy(to.target, from.target, map);
    to.op = from.op;
    FieldClone<Value>::copy(to.arg, from.arg, map);
  }
};

template <>
struct FieldCodec<UiEvent> {
  static const char* kind();
  static void read(const DataView& v, UiEvent& out, ReadContext& ctx, bool required);
};

}  // namespace fo
