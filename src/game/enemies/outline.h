#pragma once
// The highlight round an enemy: a thin line round the silhouette of the
// model on its object, in `color`, standing `width` metres off the
// surface. It shows while this component is enabled; an enemy's death
// disables it.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace game {

class Outline : public fo::Component {
 public:
  fo::Color color{1, 0.25f, 0.2f, 1};
  float width = 0.02f;  // metres

  static void describe(fo::TypeBuilder<Outline>& t);
  void onEnable() override { show(true); }
  void onDisable() override { show(false); }

 private:
  void show(bool on);
};

}  // namespace game
