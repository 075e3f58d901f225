#include "platform/fps/tracer.h"

#include "platform/engine/engine.h"

namespace fo {

void Tracer::describe(TypeBuilder<Tracer>& t) {
  t.name("Tracer").field("speed", &Tracer::speed).field("distance", &Tracer::distance);
}

void Tracer::aimAt(Vec3 to) {
  Transform& tr = transform();
  const Vec3 way = to - tr.position();
  distance = glm::length(way);
  if (distance > 1e-4f) tr.setRotation(math::lookRotation(way / distance, math::kUp));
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
