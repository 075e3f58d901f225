#pragma once
// A coloured shape filling its object's rectangle (or the nearest parent's).
// The game swaps pictures by name through `sprite`; the renderer decides
// what a name looks like.
#include "platform/engine/type_info.h"
#include "platform/ui/ui_enum_codecs.h"

namespace fo {

class Image final : public Component {
 public:
  Color color{1, 1, 1, 1};
  ui::Shape shape = ui::Shape::Rect;    // 0 rect, 1 rounded, 2 circle, 3 ring, 4 triangle, 5 hole
  float fillAmount = 1;                 // 0..1
  ui::Fill fillMethod = ui::Fill::None; // 0 none, 1 horizontal, 2 radial
  std::string sprite;
  // Catches pointers, so what lies beneath gets none. Turn off for
  // decorations over buttons (full-screen tints, crosshairs).
  bool raycastTarget = true;

  static void describe(TypeBuilder<Image>& t);
};

}  // namespace fo
