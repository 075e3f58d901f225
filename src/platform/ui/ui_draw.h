#pragma once
// Turns a layout into draw items: each node's Image, then its Text. The
// draw list is kept between frames: drawing records where each node's items
// went, so that a node whose look changed is drawn again in place.
#include <cstdint>
#include <vector>

#include "platform/ui/draw_list.h"
#include "platform/ui/ui_layout.h"

namespace fo::ui {

struct ItemRange {
  uint32_t first = 0, count = 0;  // the node's items in the draw list
};

// Appends every node's items to `out`; `ranges` (when given) gets each node's.
void drawLayout(const UiLayout& layout, DrawList& out, std::vector<ItemRange>* ranges = nullptr);
// Draws node `i` again in place, through `scratch`; false when it now draws
// a different number of items (then the list must be drawn afresh).
bool redrawNode(const UiLayout& layout, size_t i, const std::vector<ItemRange>& ranges, DrawList& out,
                DrawList& scratch);

}  // namespace fo::ui
