#include "app/modules.h"

namespace fo::app {

void registerAllComponents() {}

}  // namespace fo::app
