/*
 * Picks one engine's objects out of live lists that may hold those of several, comparing engines
 * by address, to simulate its particles or copy out its mesh renderers.
 */
#include "platform/render/frame_common.h"

#include "platform/render/live_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace fo {

void simulateParticles(const Engine& engine, float dt) {
  for (ParticleSystem* p : LiveList<ParticleSystem>::all())
    if (&p->engine() == &engine) p->simulate(dt);
}

std::vector<MeshRenderer*> liveMeshRenderers(const Engine& engine) {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : LiveList<MeshRenderer>::all())
    if (&r->engine() == &engine) out.push_back(r);
  return out;
}

}  // namespace fo
