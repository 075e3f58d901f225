// A scene file from outside loaded into a running headless game on the
// shipped content, which then plays on for a few frames.
#include <memory>

#include "app/modules.h"
#include "app/options.h"
#include "app/platform_stack.h"
#include "fuzz_input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fo::app::PlatformStack* stack = [] {
    fo::app::registerAllComponents();
    fo::log::setQuiet(true);
    fo::app::Options o;
    o.headless = true;
    o.contentDir = FO_CONTENT_DIR;
    auto* s = new fo::app::PlatformStack(o);  // lives as long as the fuzzer
    s->engine.scenes().loadBuildList();
    return s;
  }();
  stack->engine.scenes().loadSceneFileNow(fo::fuzz::writeInput(data, size, "scene.json"));
  for (int i = 0; i < 10; ++i) stack->engine.frame(1.0f / 60.0f);
  return 0;
}
