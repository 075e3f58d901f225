#pragma once
// The single argument a named operation may take: none, bool, int, float,
// string or object. Buttons, sliders, animation events and scheduled calls
// all pass one of these.
#include <string>
#include <variant>

#include "platform/engine/ref.h"

namespace fo {

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

enum class ValueKind { None, Bool, Int, Float, String, Object };

inline ValueKind kindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* kindName(ValueKind k);

// Converts `v` to `want` where the meaning is kept (int -> float, a whole
// float -> int, anything -> none). Returns false when it cannot.
bool convertValue(const Value& v, ValueKind want, Value& out);

}  // namespace fo
