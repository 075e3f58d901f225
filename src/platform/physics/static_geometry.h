#pragma once
// The world-space triangles of a scene's static colliders, for building the
// navigation mesh.
#include "platform/engine/engine.h"
#include "platform/engine/geometry.h"

namespace fo {

class Collider;

// Every enabled collider on an active object that is not a trigger and not
// part of a RigidBody, with its navArea per triangle (terrain walkable, the
// rest obstacles unless a collider says otherwise). Colliders with bad data
// are left out (and warned about).
TriangleSoup collectStaticGeometry(Engine& engine);

// The triangles of one collider in world space (boxes exactly, spheres and
// capsules as coarse polyhedra), outward faces wound counter-clockwise; the
// collider's navArea on each. Empty for a collider with bad data.
TriangleSoup colliderTriangles(const Collider& c);

}  // namespace fo
