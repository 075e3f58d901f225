// A scene file from outside, checked by the validator against the shipped
// templates: every error is reported, nothing crashes.
#include "app/modules.h"
#include "fuzz_input.h"
#include "platform/engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (fo::app::registerAllComponents(), true);
  (void)registered;
  fo::validateFile(FO_CONTENT_DIR, fo::fuzz::writeInput(data, size, "scene.json"), false);
  return 0;
}
