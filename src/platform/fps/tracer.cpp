/*
 * Flies a streak straight ahead and destroys its own object once `distance` is used up; aimAt()
 * sets the heading and the distance, and onTick() does the flying.
 */
#include "platform/fps/tracer.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace fo {

void Tracer::describe(TypeBuilder<Tracer>& t) {
  t.name("Tracer").field("speed", &Tracer::speed).field("distance", &Tracer::distance)
      .field("startAhead", &Tracer::startAhead);
}

void Tracer::aimAt(Vec3 to) {
  Transform& tr = transform();
  const Vec3 way = to - tr.position();
  const float length = glm::length(way);
  // A hit 50 m away with `startAhead` 3 leaves 47 m to fly; one 2 m away leaves 0, so the first
  // tick destroys it.
  distance = std::max(length - startAhead, 0.0f);
  if (length <= 1e-4f) return;
  tr.setRotation(math::lookRotation(way / length, math::kUp));
  tr.setPosition(tr.position() + way / length * std::min(startAhead, length));
}

void Tracer::onTick() {
  const float step = std::max(speed, 1.0f) * engine().delta();
  if (travelled_ + step >= distance) {
    engine().destroy(&object());
    return;
  }
  travelled_ += step;
  Transform& tr = transform();
  tr.setPosition(tr.position() + tr.forward() * step);
}

}  // namespace fo
