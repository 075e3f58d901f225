#pragma once
// What a soldier's shot asks of the damage indicator HUD: point toward the
// soldier that fired. The HUD component derives from this next to
// fo::Component; a level without one shows no indicator.
namespace fo {
class Object;
}

namespace game {

class ShotIndicator {
 public:
  virtual ~ShotIndicator() = default;
  virtual void showIndicator(fo::Object& sender) = 0;
};

}  // namespace game
