#pragma once
// Work every renderer does each frame whether it draws or not.
#include <vector>

namespace fo {

class Engine;
class MeshRenderer;

// Advances the engine's live particle systems by `dt` game seconds.
void simulateParticles(const Engine& engine, float dt);
// The engine's live mesh renderers, copied: visibility callbacks may enable
// or disable renderers while the caller walks the list.
std::vector<MeshRenderer*> liveMeshRenderers(const Engine& engine);

}  // namespace fo
