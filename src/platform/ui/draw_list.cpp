/*
 * Recycles draw items between frames by swapping two vectors, which spares their strings' storage.
 */
#include "platform/ui/draw_list.h"

#include "platform/ui/ui_system.h"

namespace fo::ui {

void DrawList::clear() {
  kept_.swap(items);
  items.clear();  // last frame's husks, their strings already handed on
  reused_ = 0;
  screenWidth = screenHeight = 0;
}

// The reference holds only until the next add(), since push_back may move the items.
DrawItem& DrawList::add() {
  if (reused_ < kept_.size()) items.push_back(std::move(kept_[reused_++]));
  else items.emplace_back();
  return items.back();
}

const DrawList& currentDrawList(const Engine& engine) {
  static const DrawList kEmpty;
  const UiSystem* ui = UiSystem::of(engine);
  return ui ? ui->drawList() : kEmpty;
}

}  // namespace fo::ui
