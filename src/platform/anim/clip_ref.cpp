/*
 * Reads a clip field written as a name, as an inline clip or as a list of names to join. Names go
 * through loadNamed to the clip library, which needs a running engine for the content folder; an
 * inline clip is parsed on the spot.
 */
#include "platform/anim/clip_ref.h"

#include "platform/anim/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace fo {

const char* FieldCodec<AnimClipRef>::kind() { return "clip"; }

namespace {
ClipPtr loadNamed(const DataView& v, ReadContext& ctx) {
  if (!v.isString()) {
    ctx.error(v, std::string("expected a clip name or an inline clip, found ") + v.typeName());
    return nullptr;
  }
  Engine* engine = Engine::current();
  if (!engine) {
    ctx.error(v, "no engine to find the content folder in");
    return nullptr;
  }
  std::vector<LoadError> errors;
  ClipPtr clip = loadClipFile(engine->scenes().contentDir(), v.asString(), errors);
  // The faults lie in another file, so they are reported at the field that names the clip, with
  // the clip's name in front.
  for (const LoadError& e : errors) ctx.error(v, "clip \"" + v.asString() + "\": " + e.text());
  return clip;
}
}  // namespace

void FieldCodec<AnimClipRef>::read(const DataView& v, AnimClipRef& out, ReadContext& ctx, bool required) {
  // A required null goes on to loadNamed, which reports it as not being a name.
  if (v.isNull() && !required) return;
  if (v.isObject() && v["join"].present()) {  // {"join": ["gun_reload", "gun_rifle:reload"]}
    const DataView names = v["join"];
    if (v.size() != 1) return ctx.error(v, "a joined clip has \"join\" and nothing else");
    if (!names.isArray() || names.size() == 0)
      return ctx.error(names, "expected \"join\", a list of the clip names played as one");
    std::vector<ClipPtr> parts;
    // Every name is loaded before joining, so each one that fails gets its report; a single null
    // part then makes the result null.
    for (size_t i = 0; i < names.size(); ++i) parts.push_back(loadNamed(names[i], ctx));
    out.clip = joinClips(parts);
    return;
  }
  if (v.isObject()) {  // written inline: its faults have their places in this file
    out.clip = parseClip(v, [&ctx](const DataView& at, const std::string& reason) { ctx.error(at, reason); });
    return;
  }
  out.clip = loadNamed(v, ctx);
}

}  // namespace fo
