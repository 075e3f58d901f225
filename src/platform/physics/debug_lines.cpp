#include "platform/physics/debug_lines.h"

#include "platform/physics/collider.h"
#include "platform/physics/static_geometry.h"

namespace fo {

std::vector<DebugLine> colliderWireframes(Engine& engine) {
  const Color still{0.6f, 0.6f, 0.6f, 1}, moving{1, 0.55f, 0.1f, 1}, trigger{0.2f, 0.9f, 0.3f, 1};
  std::vector<DebugLine> lines;
  for (Collider* c : engine.findComponents<Collider>()) {
    if (!c->isActiveAndEnabled()) continue;
    const Color color = c->isTrigger ? trigger : c->attachedRigidBody() ? moving : still;
    const TriangleSoup t = colliderTriangles(*c);
    // Each triangle's three edges; shared edges come twice, which a line
    // renderer does not mind.
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3)
      for (int e = 0; e < 3; ++e)
        lines.push_back({t.vertices[t.indices[i + e]], t.vertices[t.indices[i + (e + 1) % 3]], color});
  }
  return lines;
}

}  // namespace fo
