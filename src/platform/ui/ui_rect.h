#pragma once
// An anchored rectangle inside its parent's rectangle. Anchors are
// fractions of the parent (0,0 bottom-left, 1,1 top-right); with both
// anchors at one point, `size` is the size and `anchoredPosition` moves the
// pivot from that point. With stretched anchors `size` is added to the
// stretched span. Children of this object lay out inside it.
#include "platform/engine/type_info.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/stamped.h"

namespace fo {

class UiRect final : public Component, public ui::Stamped {
 public:
  // Set through the setters: the layout is kept between frames and lays out
  // again only the rects stamped as changed (and what lies inside them).
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }  // reference pixels, x right, y up
  Vec2 size() const { return size_; }                          // reference pixels
  Vec2 pivot() const { return pivot_; }  // fraction of this rect, 0,0 bottom-left
  void setAnchorMin(Vec2 v) { set(*this, anchorMin_, v); }
  void setAnchorMax(Vec2 v) { set(*this, anchorMax_, v); }
  void setAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min, anchorMax_ = max;
    stamp(*this);
  }
  void setAnchoredPosition(Vec2 v) { set(*this, anchoredPosition_, v); }
  void setSize(Vec2 v) { set(*this, size_, v); }
  void setPivot(Vec2 v) { set(*this, pivot_, v); }

  // Where the last layout put this rect, in window pixels (top-left origin).
  ui::ScreenRect rect() const { return rect_; }
  static void describe(TypeBuilder<UiRect>& t);

 private:
  friend class UiLayout;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  ui::ScreenRect rect_;
};

}  // namespace fo
