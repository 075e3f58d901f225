#pragma once
// Turns a layout into draw items: each node's Image, then its Text.
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_layout.h"

namespace fo::ui {

void drawLayout(const UiLayout& layout, DrawList& out);

}  // namespace fo::ui
