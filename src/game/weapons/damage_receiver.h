#pragma once
// The damage receivers of props and characters that a shot reaches by the
// layer of the object it hits: breakables, falling objects, characters,
// explosives and mines. A receiver component derives from this next to
// fo::Component; the gun finds it with getComponents, which cross-casts.
#include "platform/engine/math.h"

namespace fo {
class Object;
}

namespace game {

enum class ReceiverKind { Breakable, FallingObject, Character, Explosive, Mine };

struct DamageHit {
  float amount = 0;
  fo::Vec3 direction{0, 0, 1};         // the shot direction, not normalised
  fo::Vec3 attackerPosition{0, 0, 0};  // the shooter's eye
  fo::Object* attacker = nullptr;      // the gun object
  bool byPlayer = true;
};

class DamageReceiver {
 public:
  virtual ~DamageReceiver() = default;
  virtual ReceiverKind receiverKind() const = 0;
  // Breakables, falling objects, explosives and mines use only `amount`.
  virtual void ApplyDamage(const DamageHit& hit) = 0;
};

}  // namespace game
