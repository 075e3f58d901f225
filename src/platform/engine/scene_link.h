#pragma once
// A named operation that loads a scene by build index, for buttons in data
// that lead to a scene no game component routes to (the animal-hunt menu
// and back).
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace fo {

class SceneLink : public Component {
 public:
  static void describe(TypeBuilder<SceneLink>& t);
  // Loads the scene of build index `index` after this frame; an index
  // outside the build list is logged and ignored.
  void LoadScene(int index);
};

// Registers the engine's own components (SceneLink).
void registerEngineComponents();

}  // namespace fo
