/*
 * Adds the colliders, the rigid body, the joint, the character motor and the ragdoll to the
 * ComponentRegistry in one call. The list is written by hand, so a new component type needs its
 * own line.
 */
#include "platform/physics/register.h"

#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain_collider.h"

namespace fo {

void registerPhysicsComponents() {
  ComponentRegistry::add<BoxCollider>();
  ComponentRegistry::add<SphereCollider>();
  ComponentRegistry::add<CapsuleCollider>();
  ComponentRegistry::add<MeshCollider>();
  ComponentRegistry::add<TerrainCollider>();
  ComponentRegistry::add<RigidBody>();
  ComponentRegistry::add<Joint>();
  ComponentRegistry::add<CharacterMotor>();
  ComponentRegistry::add<Ragdoll>();
}

}  // namespace fo
