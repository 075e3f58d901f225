#pragma once
// An object's position, rotation and scale relative to its parent (or the
// world for a root object).
//
// World values are composed through the parents once and kept until this
// transform or one of its parents changes: a change marks the world pose of
// the subtree below stale, and the next reading composes it again from the
// parent's kept pose, so reading a world pose never walks the chain to the
// root. Two stamps tell systems that mirror poses (physics) what changed
// without comparing the poses themselves, and a watcher is told which of
// the transforms it follows changed without looking at the others.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace fo {

class Object;
class Transform;

// A system that mirrors poses (physics) watches the transforms it follows.
// A watched transform whose own values change, or whose world pose goes
// stale because a parent changed, lists itself once in moved() until the
// watcher takes the list, so the watcher visits only what moved.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  virtual ~TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;

  const std::vector<Transform*>& moved() const { return moved_; }
  // Empties moved(): each transform lists itself again at its next change.
  void takeMoved();
  // A watched transform is going away (its object is destroyed).
  virtual void transformGone(Transform& t) = 0;

 private:
  friend class Transform;
  std::vector<Transform*> moved_;
};

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Object& object() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const {
    updateWorld();
    return worldPosition_;
  }
  void setPosition(Vec3 world);
  Quat rotation() const {
    updateWorld();
    return worldRotation_;
  }
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(math::fromEuler(degrees)); }
  Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::fromEuler(degrees)); }
  Vec3 lossyScale() const {
    updateWorld();
    return worldScale_;
  }

  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  Vec3 forward() const { return rotation() * math::kForward; }

  Mat4 localToWorld() const {
    updateWorld();
    return world_;
  }
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 transformDirection(Vec3 local) const;  // rotation only
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 inverseTransformDirection(Vec3 world) const;

  void translate(Vec3 delta, bool world = false);  // local axes unless world
  void rotate(Vec3 eulerDegrees, bool world = false);
  // Turns so forward points at `target`.
  void lookAt(Vec3 target, Vec3 up = math::kUp);
  // Turns about the vertical axis only, so forward points at `target`'s
  // bearing: a figure on the ground stays upright whatever height it faces.
  void turnToward(Vec3 target);

  // Stamps from one clock shared by every transform, so they compare across
  // objects; each change gets a later one.
  //
  // worldStamp() is new whenever the world pose may have changed since the
  // last reading: this transform or a parent moved, turned, scaled or was
  // re-parented. Reading it brings the world pose up to date.
  uint64_t worldStamp() const {
    updateWorld();
    return worldStamp_;
  }
  // When this transform's own local values (or its parent) last changed;
  // parents moving leave it alone. A pose relative to an ancestor is the
  // same as at time T while every transform between them has a stamp <= T.
  uint64_t localStamp() const { return localStamp_; }
  // The clock's reading now: a stamp no earlier change exceeds.
  static uint64_t now();

  // Internal: the hierarchy changed above this transform (Object::setParent).
  void parentChanged();

  // Puts this transform under `watcher` (nullptr: none) with the watcher's
  // own `tag` for it; a transform has at most one watcher.
  void watch(TransformWatcher* watcher, uint32_t tag);
  uint32_t watchTag() const { return watchTag_; }

 private:
  friend class TransformWatcher;
  void changed();
  void listMoved() {
    if (watcher_ && !listed_) {
      listed_ = true;
      watcher_->moved_.push_back(this);
    }
  }
  void markWorldStale();
  void updateWorld() const {
    if (worldStale_) composeWorld();
  }
  void composeWorld() const;

  Object& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  uint64_t localStamp_ = 0;
  // A stale transform's subtree is stale too, so marking stops at the first
  // transform found already stale. Kept beside the local values: marking a
  // subtree touches only these.
  mutable bool worldStale_ = true;
  bool listed_ = false;  // in its watcher's moved list
  uint64_t worldStamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
  uint32_t watchTag_ = 0;

  // The world pose as last composed; each is what composing through every
  // parent gives, kept rather than recomputed on each reading.
  mutable Mat4 world_{1.0f};
  mutable Vec3 worldPosition_{0, 0, 0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace fo
