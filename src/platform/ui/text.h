#pragma once
// A line of text drawn in its object's rectangle (or the nearest parent's).
// Set through the setters: the draw list is kept between frames and redraws
// only the texts stamped as changed.
#include <string>
#include <string_view>

#include "platform/engine/type_info.h"
#include "platform/ui/stamped.h"
#include "platform/ui/ui_enum_codecs.h"

namespace fo {

class Text final : public Component, public ui::Stamped {
 public:
  const std::string& text() const { return text_; }
  float fontSize() const { return fontSize_; }  // reference pixels
  Color color() const { return color_; }
  ui::Align align() const { return align_; }  // 0 left, 1 centre, 2 right
  bool bold() const { return bold_; }
  void setText(std::string_view t) { set(*this, text_, t); }
  void setFontSize(float s) { set(*this, fontSize_, s); }
  void setColor(Color c) { set(*this, color_, c); }
  void setAlign(ui::Align a) { set(*this, align_, a); }
  void setBold(bool b) { set(*this, bold_, b); }

  static void describe(TypeBuilder<Text>& t);

 private:
  std::string text_;
  float fontSize_ = 24;
  Color color_{1, 1, 1, 1};
  ui::Align align_ = ui::Align::Center;
  bool bold_ = false;
};

}  // namespace fo
