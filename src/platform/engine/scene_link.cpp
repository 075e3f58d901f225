/*
 * Offers loading a scene by build index as an operation that data can name; a bad index is logged
 * here and never becomes a pending load.
 */
#include "platform/engine/scene_link.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace fo {

void SceneLink::describe(TypeBuilder<SceneLink>& t) { t.name("SceneLink").op("LoadScene", &SceneLink::LoadScene); }

void SceneLink::LoadScene(int index) {
  SceneManager& scenes = engine().scenes();
  if (scenes.scenePath(index).empty()) {
    log::warn(object().path(), ": SceneLink: no scene with build index ", index);
    return;
  }
  scenes.loadScene(index);
}

void registerEngineComponents() { ComponentRegistry::add<SceneLink>(); }

}  // namespace fo
