/*
 * Names the kinds of a Value and converts between them; a conversion that cannot be made returns
 * false and leaves `out` as it was.
 */
#include "platform/engine/value.h"

#include <cmath>

namespace fo {

const char* kindName(ValueKind k) {
  switch (k) {
    case ValueKind::None: return "none";
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::String: return "string";
    case ValueKind::Object: return "object";
  }
  return "?";
}

bool convertValue(const Value& v, ValueKind want, Value& out) {
  const ValueKind have = kindOf(v);
  if (have == want) {
    out = v;
    return true;
  }
  switch (want) {
    case ValueKind::None: out = std::monostate{}; return true;
    case ValueKind::Float:
      if (have == ValueKind::Int) { out = static_cast<float>(std::get<int>(v)); return true; }
      return false;
    case ValueKind::Int:
      if (have == ValueKind::Float) {
        const float f = std::get<float>(v);
        // Whole floats only: 3.0 gives 3, while 2.5 floors to 2, differs and is refused. NaN is
        // refused too, since it is unequal even to itself.
        if (std::floor(f) != f) return false;
        out = static_cast<int>(f);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace fo
