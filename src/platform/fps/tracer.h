#pragma once
// A tracer round: a short bright streak that flies from the muzzle along the
// shot and is gone when it reaches what the shot hit. It only shows the shot
// (the shot's ray has already hit), so it touches nothing on its way.
#include "platform/engine/type_info.h"

namespace fo {

class Tracer : public Component {
 public:
  float speed = 320;    // metres per second of game time, > 0
  float distance = 50;  // metres to fly before it goes; the gun sets it to the hit
  float startAhead = 3; // metres past the muzzle it first shows, so it never fills the shooter's eye

  static void describe(TypeBuilder<Tracer>& t);
  void onTick() override;

  // Points a new tracer at `to` and lets it fly there from `startAhead`
  // along the way (a shot closer than that shows no streak).
  void aimAt(Vec3 to);

 private:
  float travelled_ = 0;
};

}  // namespace fo
