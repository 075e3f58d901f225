#include "platform/anim/clip_ref.h"

#include "platform/anim/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace fo {

const char* FieldCodec<AnimClipRef>::kind() { return "clip"; }

void FieldCodec<AnimClipRef>::read(const DataView& v, AnimClipRef& out, ReadContext& ctx, bool required) {
  if (v.isNull() && !required) return;
  if (v.isObject()) {  // written inline: its faults have their places in this file
    out.clip = parseClip(v, [&ctx](const DataView& at, const std::string& reason) { ctx.error(at, reason); });
    return;
  }
  if (!v.isString())
    return ctx.error(v, std::string("expected a clip name or an inline clip, found ") + v.typeName());
  Engine* engine = Engine::current();
  if (!engine) return ctx.error(v, "no engine to find the content folder in");
  std::vector<LoadError> errors;
  out.clip = loadClipFile(engine->scenes().contentDir(), v.asString(), errors);
  for (const LoadError& e : errors) ctx.error(v, "clip \"" + v.asString() + "\": " + e.text());
}

}  // namespace fo
