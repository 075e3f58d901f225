/*
 * Keeps bullet holes in a vector that grows up to the capacity in force and is then overwritten in
 * place as a ring. Live instances sit in a list shared by all engines, which the lookup filters by
 * engine.
 */
#include "platform/render/bullet_holes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/live_list.h"
#include "platform/render/render_quality.h"

namespace fo {

void BulletHoles::describe(TypeBuilder<BulletHoles>& t) {
  t.name("BulletHoles")
      .field("capacity", &BulletHoles::capacity)
      .field("size", &BulletHoles::size)
      .field("color", &BulletHoles::color)
      .op("Clear", &BulletHoles::clear);
}

void BulletHoles::onEnable() { LiveList<BulletHoles>::add(this); }
void BulletHoles::onDisable() { LiveList<BulletHoles>::remove(this); }
BulletHoles::~BulletHoles() { LiveList<BulletHoles>::remove(this); }

void BulletHoles::add(Vec3 point, Vec3 normal) {
  // A normal of almost no length cannot be normalized without dividing by about zero, so up stands
  // in.
  const Vec3 n = glm::length(normal) > 1e-6f ? glm::normalize(normal) : math::kUp;
  // The golden angle spreads successive holes' rotations evenly.
  const float spin = static_cast<float>(added_++ % 1024) * 2.39996f;
  const BulletHole hole{point, n, spin};
  // At least 1, which keeps the modulo below from dividing by zero; capacity 64 at a share of 0.5
  // gives 32.
  const size_t cap = static_cast<size_t>(std::max(1L, std::lround(capacity * RenderQuality::current.decalShare)));
  if (holes_.size() > cap) {  // the capacity was lowered: keep the newest
    // Turns the ring so its oldest hole comes first, then cuts from the front: with 6 holes,
    // oldest_ 2 and cap 4, the order becomes 2 3 4 5 0 1 and 4 5 0 1 remain.
    std::rotate(holes_.begin(), holes_.begin() + static_cast<long>(oldest_ % holes_.size()), holes_.end());
    holes_.erase(holes_.begin(), holes_.end() - static_cast<long>(cap));
    oldest_ = 0;
  }
  if (holes_.size() < cap) {
    holes_.push_back(hole);
    return;
  }
  holes_[oldest_] = hole;
  oldest_ = (oldest_ + 1) % cap;
}

void BulletHoles::clear() {
  holes_.clear();
  oldest_ = 0;
}

BulletHoles* BulletHoles::of(const Engine& engine) {
  for (BulletHoles* h : LiveList<BulletHoles>::all())
    if (&h->engine() == &engine) return h;
  return nullptr;
}

}  // namespace fo
