#include "platform/engine/transform.h"

#include <cstring>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object.h"

namespace fo {

namespace {
uint64_t gClock = 0;  // transforms are only touched on the engine's thread

// The very same value, bit for bit: -0 and 0 differ in what reads them
// (an angle from atan2), and a NaN set again is no change.
template <class T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

uint64_t Transform::now() { return gClock; }

void TransformWatcher::takeMoved() {
  for (Transform* t : moved_) t->listed_ = false;
  moved_.clear();
}

Transform::~Transform() {
  if (watcher_) watcher_->transformGone(*this);
  watch(nullptr, 0);
}

void Transform::watch(TransformWatcher* watcher, uint32_t tag) {
  if (listed_ && watcher_ != watcher) {
    std::erase(watcher_->moved_, this);
    listed_ = false;
  }
  watcher_ = watcher;
  watchTag_ = tag;
}

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// ---- changes

void Transform::setLocalPosition(Vec3 p) {
  if (same(p, localPosition_)) return;
  localPosition_ = p;
  changed();
}

void Transform::setLocalRotation(Quat q) {
  if (same(q, localRotation_)) return;
  localRotation_ = q;
  changed();
}

void Transform::setLocalScale(Vec3 s) {
  if (same(s, localScale_)) return;
  localScale_ = s;
  changed();
}

void Transform::parentChanged() { changed(); }

void Transform::changed() {
  localStamp_ = ++gClock;
  listMoved();
  markWorldStale();
  if (owner_.stampsMoves()) owner_.markChanged();
}

void Transform::markWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  worldStamp_ = ++gClock;
  listMoved();
  for (Object* c : owner_.children()) c->transform().markWorldStale();
}

// ---- the world pose

void Transform::composeWorld() const {
  // Composed exactly as a walk up the parents would, so a kept pose reads
  // the same as one composed afresh.
  const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    p->updateWorld();
    world_ = p->world_ * local;
    worldPosition_ = Vec3(p->world_ * Vec4(localPosition_, 1.0f));
    worldRotation_ = p->worldRotation_ * localRotation_;
    worldScale_ = p->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

// A world value asked for that the kept world pose already has is no
// change: worked back through the parent it could come out a rounding away
// from the local value it came from, and stamp a move that never happened.
void Transform::setPosition(Vec3 world) {
  if (!worldStale_ && same(world, worldPosition_)) return;
  const Transform* p = parent();
  setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  if (!worldStale_ && same(world, worldRotation_)) return;
  const Transform* p = parent();
  setLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::translate(Vec3 delta, bool world) {
  setPosition(position() + (world ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDegrees, bool world) {
  if (eulerDegrees == Vec3{0, 0, 0}) return;  // normalising again would only round
  const Quat r = math::fromEuler(eulerDegrees);
  if (world) setRotation(r * rotation());
  else setLocalRotation(glm::normalize(localRotation_ * r));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  if (glm::length(dir) > 1e-6f) setRotation(math::lookRotation(dir, up));
}

void Transform::turnToward(Vec3 target) {
  const Vec3 at = position();
  lookAt({target.x, at.y, target.z});
}

}  // namespace fo
