#pragma once
// Object templates written inline, so a test shows the data it spawns.
#include <memory>
#include <string>

#include "platform/engine/data.h"
#include "platform/engine/scene.h"
#include "platform/engine/type_info.h"

namespace fo::test {

inline TemplateRef inlineTemplate(const std::string& name, const std::string& json) {
  return {std::make_shared<const Template>(name, DataDoc::parse(json, name + ".json"))};
}

}  // namespace fo::test
