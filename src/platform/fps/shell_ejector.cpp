#include "platform/fps/shell_ejector.h"

#include "platform/engine/engine.h"
#include "platform/fps/walker.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_quality.h"

namespace fo {

void ShellEjector::describe(TypeBuilder<ShellEjector>& t) {
  t.name("ShellEjector")
      .field("shellMesh", &ShellEjector::shellMesh)
      .field("velocity", &ShellEjector::velocity)
      .field("shellRotateUp", &ShellEjector::shellRotateUp)
      .field("shellRotateSide", &ShellEjector::shellRotateSide)
      .field("shellDuration", &ShellEjector::shellDuration)
      .field("gravity", &ShellEjector::gravity);
}

Vec3 ShellEjector::spin() const { return Vec3{shellRotateSide, shellRotateUp, 0} * 360.0f; }

void ShellEjector::onStart() {
  // The gun has set the fields by now: it spawns the shell and fills them
  // in the same frame, before the shell's first frame.
  if (playerRigidbody) velocity += playerRigidbody->velocity();
  else if (const Walker* w = playerObj ? playerObj->getComponent<Walker>() : nullptr) velocity += w->velocity;
  // The gun parents its shells at its ejection point; once thrown they
  // belong to the world, not to the gun that keeps moving with the view.
  object().setParent(nullptr);
  if (shellMesh) shellMesh->setParent(nullptr);
  if (RigidBody* body = shellRigidbody.get()) {
    body->addForce(velocity, ForceMode::VelocityChange);
    body->setAngularVelocity(transform().rotation() * (spin() * math::kDegToRad));
  }
  const float lies = shellDuration * RenderQuality::current.casingShare;
  engine().destroy(&object(), lies);
  if (shellMesh) engine().destroy(shellMesh.get(), lies);
}

void ShellEjector::onTick() {
  if (shellRigidbody) return;  // the physics world flies it
  const float dt = engine().delta();
  velocity.y -= gravity * dt;
  Transform& t = transform();
  t.setPosition(t.position() + velocity * dt);
  t.rotate(spin() * dt);
}

void ShellEjector::onLateTick() {
  Object* mesh = shellMesh.get();
  if (!mesh) return;
  mesh->transform().setPosition(transform().position());
  mesh->transform().setRotation(transform().rotation());
}

}  // namespace fo
