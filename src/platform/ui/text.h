#pragma once
// A line of text drawn in its object's rectangle (or the nearest parent's).
#include "platform/engine/type_info.h"
#include "platform/ui/ui_enum_codecs.h"

namespace fo {

class Text final : public Component {
 public:
  std::string text;
  float fontSize = 24;  // reference pixels
  Color color{1, 1, 1, 1};
  ui::Align align = ui::Align::Center;  // 0 left, 1 centre, 2 right
  bool bold = false;

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace fo
