#pragma once
// The shop's 3D preview: the scope and the silencer being browsed sit on
// the gun being shown, at that gun's own scope rail and muzzle (its
// children "ScopeMount" and "SilencerMount"), whichever gun it is.
#include <vector>

#include "platform/engine/type_info.h"

namespace game {

class PreviewMounts : public fo::Component {
 public:
  std::vector<fo::ObjectRef> guns;  // the preview's gun models, one shown at a time
  fo::ObjectRef scopes;             // required: the scope models' group, a sibling of the guns' parent
  fo::ObjectRef silencers;          // required: the silencer models' group, likewise

  static void describe(fo::TypeBuilder<PreviewMounts>& t);
  void onLateTick() override;
};

}  // namespace game
