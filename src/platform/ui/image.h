#pragma once
// A coloured shape filling its object's rectangle (or the nearest parent's).
// The game swaps pictures by name through `sprite`; the renderer decides
// what a name looks like. Set through the setters: the draw list is kept
// between frames and redraws only the images stamped as changed.
#include <string>
#include <string_view>

#include "platform/engine/type_info.h"
#include "platform/ui/stamped.h"
#include "platform/ui/ui_enum_codecs.h"

namespace fo {

class Image final : public Component, public ui::Stamped {
 public:
  Color color() const { return color_; }
  ui::Shape shape() const { return shape_; }  // 0 rect, 1 rounded, 2 circle, 3 ring, 4 triangle, 5 hole
  float fillAmount() const { return fillAmount_; }  // 0..1
  ui::Fill fillMethod() const { return fillMethod_; }  // 0 none, 1 horizontal, 2 radial
  const std::string& sprite() const { return sprite_; }
  void setColor(Color c) { set(*this, color_, c); }
  void setAlpha(float a) { setColor({color_.r, color_.g, color_.b, a}); }
  void setShape(ui::Shape s) { set(*this, shape_, s); }
  void setFillAmount(float f) { set(*this, fillAmount_, f); }
  void setFillMethod(ui::Fill f) { set(*this, fillMethod_, f); }
  void setSprite(std::string_view s) { set(*this, sprite_, s); }
  // Catches pointers, so what lies beneath gets none. Turn off for
  // decorations over buttons (full-screen tints, crosshairs). Read by each
  // press, so it draws nothing and needs no setter.
  bool raycastTarget = true;

  static void describe(TypeBuilder<Image>& t);

 private:
  Color color_{1, 1, 1, 1};
  ui::Shape shape_ = ui::Shape::Rect;
  float fillAmount_ = 1;
  ui::Fill fillMethod_ = ui::Fill::None;
  std::string sprite_;
};

}  // namespace fo
