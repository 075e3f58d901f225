#include "platform/ui/draw_list.h"

#include "platform/ui/ui_system.h"

namespace fo::ui {

void DrawList::clear() {
  items.clear();
  screenWidth = screenHeight = 0;
}

const DrawList& currentDrawList(const Engine& engine) {
  static const DrawList kEmpty;
  const UiSystem* ui = UiSystem::of(engine);
  return ui ? ui->drawList() : kEmpty;
}

}  // namespace fo::ui
