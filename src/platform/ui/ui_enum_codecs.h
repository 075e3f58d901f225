#pragma once
// Range-checked readers for the UI's small enums, so a shape of 9 in a
// scene file is an error at load rather than a strange picture.
#include "platform/engine/type_info.h"
#include "platform/ui/draw_list.h"

namespace fo::ui {
template <class E, int Last>
struct RangedEnumCodec {
  static const char* kind() { return "int"; }
  static void read(const DataView& v, E& out, ReadContext& ctx, bool) {
    if (!v.isInteger() || v.asInt() < 0 || v.asInt() > Last)
      return ctx.error(v, "expected a whole number from 0 to " + std::to_string(Last) + ", found " + v.dump());
    out = static_cast<E>(v.asInt());
  }
};
}  // namespace fo::ui

namespace fo {
template <> struct FieldCodec<ui::Shape> : ui::RangedEnumCodec<ui::Shape, 5> {};
template <> struct FieldCodec<ui::Fill> : ui::RangedEnumCodec<ui::Fill, 2> {};
template <> struct FieldCodec<ui::Align> : ui::RangedEnumCodec<ui::Align, 2> {};
}  // namespace fo
