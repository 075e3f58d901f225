#pragma once
// A clip named in data: a plain word naming content/anims/<name>.json
// ("model:animation" for a model's), a clip written inline as an object in
// the same format, or {"join": [names...]}, clips played as one (joinClips).
#include "platform/anim/clip.h"
#include "platform/engine/type_info.h"

namespace fo {

struct AnimClipRef {
  ClipPtr clip;  // empty when the data named none or it failed to load
  explicit operator bool() const { return clip != nullptr; }
  // The same clip, or clips alike: a clip never changes once loaded, so
  // instances may share one their data wrote inline.
  bool operator==(const AnimClipRef& o) const { return clip == o.clip || (clip && o.clip && *clip == *o.clip); }
};

template <>
struct FieldCodec<AnimClipRef> {
  static const char* kind();
  static void read(const DataView& v, AnimClipRef& out, ReadContext& ctx, bool required);
};

}  // namespace fo
