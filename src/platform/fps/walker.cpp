/*
 * Turns the player's intentions into posture and velocity on each physics tick, sweeps the capsule
 * with them and puts the player object back at eye height. The order in onPhysicsTick() matters:
 * readIntent() sets the posture flags, updatePosture() resizes the capsule and may change them,
 * move() picks its speed by them and finds `grounded`, and updateFall() and placePlayer() work
 * from the new position. `grounded` carries over between ticks, since readIntent() and the jump
 * test use the result of the move before.
 */
#include "platform/fps/walker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/fps/player_intent.h"
#include "platform/physics/character_motor.h"

namespace fo {

void Walker::describe(TypeBuilder<Walker>& t) {
  t.name("Walker")
      .field("mainObject", &Walker::mainObject, Required)
      .field("walkSpeed", &Walker::walkSpeed)
      .field("sprintSpeed", &Walker::sprintSpeed)
      .field("crouchSpeed", &Walker::crouchSpeed)
      .field("proneSpeed", &Walker::proneSpeed)
      .field("backwardFactor", &Walker::backwardFactor)
      .field("acceleration", &Walker::acceleration)
      .field("airControl", &Walker::airControl)
      .field("jumpSpeed", &Walker::jumpSpeed)
      .field("gravity", &Walker::gravity)
      .field("standHeight", &Walker::standHeight)
      .field("crouchHeight", &Walker::crouchHeight)
      .field("proneHeight", &Walker::proneHeight)
      .field("standingCamHeight", &Walker::standingCamHeight)
      .field("crouchCamHeight", &Walker::crouchCamHeight)
      .field("proneCamHeight", &Walker::proneCamHeight)
      .field("camHeightSpeed", &Walker::camHeightSpeed)
      .field("leanDistance", &Walker::leanDistance)
      .field("leanSpeed", &Walker::leanSpeed);
}

void WaterVolume::describe(TypeBuilder<WaterVolume>& t) {
  t.name("WaterVolume").field("size", &WaterVolume::size);
}

// Tested in the volume's own space, so the box turns with its object; a width of 10 reaches 5
// either way, faces included.
bool WaterVolume::contains(Vec3 world) const {
  const Vec3 d = glm::abs(transform().inverseTransformPoint(world));
  return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f && d.z <= size.z * 0.5f;
}

void Walker::onStart() {
  motor_ = mainObject->getComponent<CharacterMotor>();
  intent_ = object().getComponent<PlayerIntent>();
  // Water is collected once, so a volume created later is not seen here; the null tests on the
  // Refs skip one that has gone.
  for (WaterVolume* w : engine().findComponents<WaterVolume>()) water_.emplace_back(w);
  if (motor_) motor_->setHeight(standHeight);
  midPos = standingCamHeight;
  playerHeightMod = standHeight - 1.8f;
  fallTop_ = mainObject->transform().position().y;
  placePlayer();
}

Vec3 Walker::eyePosition() const {
  // The motor keeps the feet in place by moving its centre: the eye rides on it.
  const Vec3 centre = motor_ ? motor_->center : Vec3{0, 0, 0};
  return mainObject->transform().position() + centre + math::kUp * midPos;
}

void Walker::onPhysicsTick() {
  if (!motor_) return;  // no capsule: logged by nobody, nothing to move
  const float dt = engine().delta();
  readIntent(dt);
  updatePosture();
  move(dt);
  updateFall();
  placePlayer();
}

void Walker::readIntent(float dt) {
  const PlayerIntent* in = intent_.get();
  inputX = in ? in->moveX : 0;
  inputY = in ? in->moveY : 0;
  strafeInput = std::clamp(inputX, -1.0f, 1.0f);
  cancelSprint = in && in->zoomHold;

  // Postures toggle on the press, not while held.
  const bool crouchHeld = in && in->crouchHold;
  const bool proneHeld = in && in->proneHold;
  if (crouchHeld && !crouchWasHeld_) {
    if (prone) {
      prone = false, crouched = true, proneRisen = true;
    } else {
      crouched = !crouched;
    }
  }
  // Handled after crouch, so when both are pressed in one step from standing the player ends up
  // prone.
  if (proneHeld && !proneWasHeld_) {
    if (prone) proneRisen = true;
    prone = !prone;
    crouched = false;
  }
  crouchWasHeld_ = crouchHeld;
  proneWasHeld_ = proneHeld;

  sprinting = in && in->sprintHold && !crouched && !prone && !cancelSprint && grounded;
  sprintActive = sprinting && inputY > 0.1f;
  moving = grounded && (std::abs(inputX) > 0.1f || std::abs(inputY) > 0.1f);
  canRun = sprintActive && moving;

  // Right is tested last and wins when both are held. At a `leanSpeed` of 3 a full lean from
  // upright takes a third of a second.
  float leanTarget = 0;
  if (in && in->leanLeftHold) leanTarget = -1;
  if (in && in->leanRightHold) leanTarget = 1;
  if (sprintActive || prone) leanTarget = 0;
  leanRollAmount = math::moveTowards(leanRollAmount, leanTarget, leanSpeed * dt);
  leanOffset = leanRollAmount * leanDistance;
}

void Walker::updatePosture() {
  const float wanted = prone ? proneHeight : crouched ? crouchHeight : standHeight;
  // A refusal lowers the player one posture per step: standing becomes crouched, and if that does
  // not fit either, the next step makes it prone. The flags stay changed, so the player does not
  // rise unasked once the ceiling ends.
  if (!motor_->setHeight(wanted)) {
    // A ceiling keeps the player down: back to the posture that still fits.
    if (crouched) {
      prone = true, crouched = false;
    } else if (!prone) {
      crouched = true;
    }
    motor_->setHeight(prone ? proneHeight : crouchHeight);
  }
  const float camTarget = prone ? proneCamHeight : crouched ? crouchCamHeight : standingCamHeight;
  const float dt = engine().delta();
  midPos = math::moveTowards(midPos, camTarget, camHeightSpeed * dt);
  // Going from prone to standing lifts the eye from 0.15 to 0.7, about 0.09 s at 6 m/s, and the
  // flag lasts until then.
  if (proneRisen && std::abs(midPos - camTarget) < 1e-4f) proneRisen = false;
}

void Walker::move(float dt) {
  const PlayerIntent* in = intent_.get();
  const bool swimming = bodyInWater();
  holdingBreath = headUnderWater();
  lowerGunForSwim = swimming && !grounded;
  hideWeapon = lowerGunForClimb || lowerGunForSwim;

  // The command along the player's own heading, at most unit length.
  Vec3 fwd = transform().forward();
  // Flattened and made unit length again, so looking up or down does not slow the walk; a vertical
  // view leaves no heading and takes the fixed one.
  fwd.y = 0;
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : math::kForward;
  const Vec3 right{fwd.z, 0, -fwd.x};
  Vec2 cmd{inputX, inputY};
  // A diagonal (1, 1) becomes about (0.71, 0.71), so it is no faster than straight ahead, while a
  // half-pushed stick keeps its smaller size.
  if (glm::length(cmd) > 1) cmd = glm::normalize(cmd);
  float speed = prone ? proneSpeed : crouched ? crouchSpeed : sprintActive ? sprintSpeed : walkSpeed;
  // Slows the whole command, strafe included, as soon as part of it points backwards: 4 m/s
  // becomes 2.8.
  if (cmd.y < 0) speed *= backwardFactor;
  const Vec3 wish = (right * cmd.x + fwd * cmd.y) * speed;

  Vec3 flat{velocity.x, 0, velocity.z};
  const float accel = acceleration * (grounded || swimming ? 1.0f : airControl);
  flat = math::moveTowards(flat, wish, accel * dt);
  velocity.x = flat.x;
  velocity.z = flat.z;

  const bool jumpPressed = in && in->jumpPress;
  if (jumpPressed && !jumping && (grounded || swimming)) {
    if (crouched || prone) {
      crouched = false, prone = false;  // a jump from a low posture stands up first
    } else {
      velocity.y = swimming ? jumpSpeed * 0.5f : jumpSpeed;
      // Stays false in water, so each new press gives another stroke; on land it bars a second
      // jump until updateFall() sees the ground.
      jumping = !swimming;
      grounded = false;
    }
  }
  velocity.y -= (swimming ? gravity * 0.1f : gravity) * dt;
  if (swimming) velocity.y = std::max(velocity.y, -1.0f);

  // Whatever moved the player object since the last step rides along.
  Vec3 pushed{0, 0, 0};
  if (placedOnce_) {
    pushed = transform().position() - placed_;
    // The height is dropped because placePlayer() sets it from the capsule.
    pushed.y = 0;
  }
  Object& body = *mainObject;
  const Vec3 before = body.transform().position();
  // `pushed` is already a distance, so only the velocity is multiplied by the time step.
  const uint32_t flags = motor_->move(velocity * dt + pushed);
  const Vec3 after = body.transform().position();

  grounded = (flags & MotorBelow) != 0;
  if (grounded && velocity.y < 0) velocity.y = -1;  // keeps the capsule pressed to slopes
  if ((flags & MotorAbove) && velocity.y > 0) velocity.y = 0;
  if (flags & MotorSides) {
    // Slide: keep only the part of the step the wall let through.
    const Vec3 got = (after - before - pushed) / dt;
    velocity.x = got.x;
    velocity.z = got.z;
  }
}

void Walker::updateFall() {
  const float y = mainObject->transform().position().y;
  if (grounded) {
    if (fallingDistance > 0 || jumping) landingFallDistance = fallTop_ - y;
    jumping = false;
    fallingDistance = 0;
    fallTop_ = y;
  } else {
    // The top follows the rise of a jump: leaving the ground at 0, peaking at 0.6 and landing at
    // -2 gives a landing distance of 2.6.
    fallTop_ = std::max(fallTop_, y);
    fallingDistance = fallTop_ - y;
  }
}

void Walker::placePlayer() {
  Transform& me = transform();
  Object* main = mainObject.get();
  if (!main) return;
  if (object().parent() == main) {
    me.setLocalPosition((motor_ ? motor_->center : Vec3{0, 0, 0}) + Vec3{0, midPos, 0});
  } else if (object().parent() == nullptr) {
    me.setPosition(eyePosition());
  }
  // Read back after placing, so the next move() counts only what shifted the object since then as
  // a push.
  placed_ = me.position();
  placedOnce_ = true;
}

bool Walker::headUnderWater() const {
  const Vec3 eye = eyePosition();
  for (const Ref<WaterVolume>& w : water_)
    if (w && w->contains(eye)) return true;
  return false;
}

bool Walker::bodyInWater() const {
  const Vec3 mid = mainObject->transform().position() + (motor_ ? motor_->center : Vec3{0, 0, 0});
  for (const Ref<WaterVolume>& w : water_)
    if (w && w->contains(mid)) return true;
  return false;
}

}  // namespace fo
