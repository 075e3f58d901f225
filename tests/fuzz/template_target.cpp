// A template file from outside, the only one in its content folder: it may
// name itself or templates that do not exist.
#include "app/modules.h"
#include "fuzz_input.h"
#include "platform/engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (fo::app::registerAllComponents(), true);
  (void)registered;
  const std::string file = fo::fuzz::writeInput(data, size, "content/templates/fuzz.json");
  fo::validateFile((fo::fuzz::scratchDir() / "content").string(), file, true);
  return 0;
}
