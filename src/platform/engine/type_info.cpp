/*
 * Looks up described component types by name and turns data values into typed fields. Each codec
 * checks the shape of the data first and reports a mismatch through the ReadContext instead of
 * throwing, so a loader can go on and collect further errors. Plain values are stored at once.
 * Object references are only queued here, with a callback that fills the field later, so the field
 * must stay at its address until then.
 */
#include "platform/engine/type_info.h"

#include <cmath>
#include <limits>

namespace fo {

// A linear search in the order of description; if two fields share a name, the first one is found.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view n) const {
  auto it = ops.find(n);
  return it == ops.end() ? nullptr : &it->second;
}

namespace {
// A function-local static is built on first use, so types can be registered during static
// initialisation of other files, whatever the order.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}

std::string found(const DataView& v) { return std::string(", found ") + v.typeName(); }

template <int N, class V>
void readFloats(const DataView& v, V& out, ReadContext& ctx, const char* shape) {
  // The length is checked before any element is read. A wrong length is reported at the list, a
  // wrong element at that element.
  if (!v.isArray() || v.size() != N) return ctx.error(v, std::string("expected ") + shape + found(v));
  for (int i = 0; i < N; ++i) {
    if (!v[i].isNumber()) return ctx.error(v[i], "expected a number" + found(v[i]));
    // Elements are stored as they are read, so those before a bad one have already changed `out`.
    out[i] = static_cast<float>(v[i].asNumber());
  }
}
}  // namespace

// Keeps the address only, so `info` must outlive the registry; the static inside typeOf does.
// Adding a second type under the same name replaces the first.
void ComponentRegistry::addType(const TypeInfo& info) { registry()[info.name] = &info; }

const TypeInfo* ComponentRegistry::find(std::string_view name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

// Names come out sorted, since the registry is an ordered map.
std::vector<std::string> ComponentRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [n, t] : registry()) out.push_back(n);
  return out;
}

const char* FieldCodec<bool>::kind() { return "bool"; }
void FieldCodec<bool>::read(const DataView& v, bool& out, ReadContext& ctx, bool) {
  if (!v.isBool()) return ctx.error(v, "expected true or false" + found(v));
  out = v.asBool();
}

const char* FieldCodec<int>::kind() { return "int"; }
void FieldCodec<int>::read(const DataView& v, int& out, ReadContext& ctx, bool) {
  if (!v.isInteger()) return ctx.error(v, "expected a whole number" + found(v));
  const int64_t i = v.asInt();
  // Compared while still 64 bits wide, because the cast below would lose the excess: 3000000000 is
  // refused here rather than turning negative.
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return ctx.error(v, "number out of the 32-bit range");
  out = static_cast<int>(i);
}

const char* FieldCodec<float>::kind() { return "float"; }
void FieldCodec<float>::read(const DataView& v, float& out, ReadContext& ctx, bool) {
  if (!v.isNumber()) return ctx.error(v, "expected a number" + found(v));
  out = static_cast<float>(v.asNumber());
}

const char* FieldCodec<std::string>::kind() { return "string"; }
void FieldCodec<std::string>::read(const DataView& v, std::string& out, ReadContext& ctx, bool) {
  if (!v.isString()) return ctx.error(v, "expected a string" + found(v));
  out = v.asString();
}

const char* FieldCodec<Vec2>::kind() { return "vec2"; }
void FieldCodec<Vec2>::read(const DataView& v, Vec2& out, ReadContext& ctx, bool) {
  readFloats<2>(v, out, ctx, "[x, y]");
}

const char* FieldCodec<Vec3>::kind() { return "vec3"; }
void FieldCodec<Vec3>::read(const DataView& v, Vec3& out, ReadContext& ctx, bool) {
  readFloats<3>(v, out, ctx, "[x, y, z]");
}

const char* FieldCodec<Vec4>::kind() { return "vec4"; }
void FieldCodec<Vec4>::read(const DataView& v, Vec4& out, ReadContext& ctx, bool) {
  readFloats<4>(v, out, ctx, "[x, y, z, w]");
}

const char* FieldCodec<Color>::kind() { return "color"; }
void FieldCodec<Color>::read(const DataView& v, Color& out, ReadContext& ctx, bool) {
  // [r, g, b] or [r, g, b, a], each 0..1; or "#rrggbb" / "#rrggbbaa".
  if (v.isString()) {
    const std::string s = v.asString();
    // Reads two digits as 0..255 and scales to 0..1. It runs only after the check below, as
    // std::stoi throws on text with no digits.
    auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) return ctx.error(v, "expected \"#rrggbb\" or \"#rrggbbaa\"");
    // "#ff8000" gives 1, 128/255 (about 0.502), 0, and alpha 1 because the short form has none.
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!v.isArray() || (v.size() != 3 && v.size() != 4))
    return ctx.error(v, "expected [r, g, b] or [r, g, b, a]" + found(v));
  // Gathered here first so that a bad element leaves `out` untouched; the fourth entry stays 1
  // when only three are given.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].isNumber()) return ctx.error(v[i], "expected a number" + found(v[i]));
    c[i] = static_cast<float>(v[i].asNumber());
  }
  out = {c[0], c[1], c[2], c[3]};
}

const char* FieldCodec<Value>::kind() { return "argument"; }
// The type of the data picks the kind of Value held. Whole numbers are tested before numbers in
// general, so 3 is held as an int and 2.5 as a float.
void FieldCodec<Value>::read(const DataView& v, Value& out, ReadContext& ctx, bool) {
  // An object argument is written {"object": "path"}.
  if (v.isNull()) out = std::monostate{};
  else if (v.isBool()) out = v.asBool();
  else if (v.isInteger()) out = static_cast<int>(v.asInt());
  else if (v.isNumber()) out = static_cast<float>(v.asNumber());
  else if (v.isString()) out = v.asString();
  else if (v.isObject() && v["object"].isString()) {
    // Makes the value an object argument right away, empty until the path is resolved.
    out = ObjectRef();
    Value* slot = &out;
    ctx.deferObject(v["object"], true, [slot](Object* o) {
      *slot = ObjectRef(o);
      return true;
    }, "object");
  } else {
    ctx.error(v, "expected none, a bool, number, string or {\"object\": path}" + found(v));
  }
}

const char* FieldCodec<ObjectRef>::kind() { return "object reference"; }
void FieldCodec<ObjectRef>::read(const DataView& v, ObjectRef& out, ReadContext& ctx, bool required) {
  // An optional null keeps what the field already holds. A required null falls through to the
  // string check and is reported there.
  if (v.isNull() && !required) return;
  if (!v.isString()) return ctx.error(v, "expected an object path" + found(v));
  ObjectRef* slot = &out;
  // The callback writes through `slot` after this call has returned. It accepts whatever object it
  // is given, as no particular component is needed.
  ctx.deferObject(v, required, [slot](Object* o) {
    *slot = ObjectRef(o);
    return true;
  }, "object");
}

const char* FieldCodec<TemplateRef>::kind() { return "template"; }
void FieldCodec<TemplateRef>::read(const DataView& v, TemplateRef& out, ReadContext& ctx, bool required) {
  if (v.isNull() && !required) return;
  if (!v.isString()) return ctx.error(v, "expected a template name" + found(v));
  // Templates are looked up at once, with no queue: they are found by name and do not depend on
  // the other objects of the file.
  out.ptr = ctx.findTemplate(v, v.asString());
}

}  // namespace fo
