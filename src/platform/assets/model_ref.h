#pragma once
// A model named in data: a plain word naming content/models/<name>.glb,
// read when the scene or template is loaded, so a missing or broken file
// is a load error with the place that named it.
#include <string>

#include "platform/assets/model.h"
#include "platform/engine/type_info.h"

namespace fo {

struct ModelRef {
  std::string name;
  ModelPtr model;  // empty when the data named none or it failed to load
  explicit operator bool() const { return model != nullptr; }
  bool operator==(const ModelRef&) const = default;
};

template <>
struct FieldCodec<ModelRef> {
  static const char* kind();
  static void read(const DataView& v, ModelRef& out, ReadContext& ctx, bool required);
};

}  // namespace fo
