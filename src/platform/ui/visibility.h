#pragma once
// Named operations that show and hide an object, so data can do it: an
// animator state's clip events ("Show" at the start, "Hide" at the end) pop
// a banner for a moment, a button opens a panel.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace fo {

class Visibility : public Component {
 public:
  ObjectRef target;  // the object shown and hidden; empty: this object's first child

  static void describe(TypeBuilder<Visibility>& t);
  void Show() { setShown(true); }
  void Hide() { setShown(false); }
  void Toggle();

 private:
  Object* resolved() const;
  void setShown(bool on);
};

}  // namespace fo
