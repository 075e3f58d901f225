#pragma once
// The highlight round an enemy: a slightly larger shell mesh drawn in the
// outline colour. It shows while this component is enabled; an enemy's
// death disables it.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/render/mesh_renderer.h"

namespace game {

class Outline : public fo::Component {
 public:
  fo::Ref<fo::MeshRenderer> shell;  // the outline mesh

  static void describe(fo::TypeBuilder<Outline>& t);
  void onEnable() override { show(true); }
  void onDisable() override { show(false); }

 private:
  void show(bool on);
};

}  // namespace game
