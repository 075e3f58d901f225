#include "platform/audio/sound_ref.h"

#include <filesystem>

#include "platform/audio/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace fo {

bool isSoundName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  return true;
}

const char* FieldCodec<SoundRef>::kind() { return "sound"; }

void FieldCodec<SoundRef>::read(const DataView& v, SoundRef& out, ReadContext& ctx, bool required) {
  if (v.isNull() && !required) return;
  if (!v.isString()) return ctx.error(v, std::string("expected a sound name, found ") + v.typeName());
  std::string name = v.asString();
  if (name.empty() && !required) return;
  if (!isSoundName(name))
    return ctx.error(v, "sound name '" + name + "' is not a plain word (letters, digits, '_')");
  // Only checked where a content folder is known; a bare engine (a test)
  // has none and the name is taken on trust, failing later as silence.
  Engine* engine = Engine::current();
  if (engine && !engine->scenes().contentDir().empty()) {
    const std::string file = ClipLibrary().fileFor(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return ctx.error(v, "no sound recipe " + file);
  }
  out.name = std::move(name);
}

}  // namespace fo
