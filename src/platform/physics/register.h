#pragma once
// Makes the physics component types known to the scene loader by name.
namespace fo {
void registerPhysicsComponents();
}
