#pragma once
// An anchored rectangle inside its parent's rectangle. Anchors are
// fractions of the parent (0,0 bottom-left, 1,1 top-right); with both
// anchors at one point, `size` is the size and `anchoredPosition` moves the
// pivot from that point. With stretched anchors `size` is added to the
// stretched span. Children of this object lay out inside it.
#include "platform/engine/type_info.h"
#include "platform/ui/screen_rect.h"

namespace fo {

class UiRect final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // reference pixels, x right, y up
  Vec2 size{100, 100};          // reference pixels
  Vec2 pivot{0.5f, 0.5f};       // fraction of this rect, 0,0 bottom-left

  // Where the last layout put this rect, in window pixels (top-left origin).
  ui::ScreenRect rect() const { return rect_; }

  static void describe(TypeBuilder<UiRect>& t);

 private:
  friend class UiLayout;
  ui::ScreenRect rect_;
};

}  // namespace fo
