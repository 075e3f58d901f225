#pragma once
// A synthesised clip, named by its recipe file content/sounds/<name>.json.
// Scenes and code refer to sounds by that name; the clip is rendered the
// first time anything plays or measures it.
#include <string>
#include <string_view>

#include "platform/engine/type_info.h"

namespace fo {

struct SoundRef {
  std::string name;  // a plain word (letters, digits, '_'); empty means no clip

  explicit operator bool() const { return !name.empty(); }
  bool operator==(const SoundRef&) const = default;
};

// True for a name a recipe file may have: 1 to 64 letters, digits or '_'.
// Anything else (a path, a dot, a space) is refused before it reaches the disk.
bool isSoundName(std::string_view name);

// Read from a string; null or "" leaves the clip empty. A name that is not a
// plain word, or that has no recipe under the content folder, is an error.
template <>
struct FieldCodec<SoundRef> {
  static const char* kind();
  static void read(const DataView& v, SoundRef& out, ReadContext& ctx, bool required);
};

}  // namespace fo
