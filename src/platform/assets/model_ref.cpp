/*
 * Turns a model name found in data into a loaded model, reporting each load failure against the
 * value that named it.
 */
#include "platform/assets/model_ref.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace fo {

const char* FieldCodec<ModelRef>::kind() { return "model"; }

void FieldCodec<ModelRef>::read(const DataView& v, ModelRef& out, ReadContext& ctx, bool required) {
  if (v.isNull() && !required) return;
  if (!v.isString()) return ctx.error(v, std::string("expected a model name, found ") + v.typeName());
  Engine* engine = Engine::current();
  if (!engine) return ctx.error(v, "no engine to find the content folder in");
  std::vector<LoadError> errors;
  // Set before loading, so a failed load still keeps the name and only the model pointer is empty.
  out.name = v.asString();
  out.model = loadModel(engine->scenes().contentDir(), out.name, errors);
  for (const LoadError& e : errors) ctx.error(v, "model \"" + out.name + "\": " + e.text());
}

}  // namespace fo
