#pragma once
// Area damage: everything that can be hurt within `radius` of the centre
// and not behind cover takes `damage` falling off linearly to 0 at the
// edge, and rigid bodies are thrown outwards.
#include "platform/engine/math.h"

namespace fo {

class Engine;
class Object;

struct Blast {
  Vec3 centre{0, 0, 0};
  float radius = 6;   // metres, > 0
  float damage = 100; // at the centre
  float force = 12;   // impulse at the centre, N*s
  Object* source = nullptr;  // told to the player's damage listeners; may be nullptr
};

// Damages the scene's damage receivers and players and pushes its bodies.
// Returns how many receivers and players took damage.
int explode(Engine& engine, const Blast& blast);

}  // namespace fo
