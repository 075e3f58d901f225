#pragma once
// What a good player weighs in a fight, kept apart from the bot's hands:
// which enemy threatens him most, when he is outgunned, where the nearest
// cover from the enemies is, and which gun suits a range. All of it reads
// only what a player sees (where enemies stand, the ground and the walls).
#include <vector>

#include "platform/engine/math.h"

namespace fo {
class Object;
class PhysicsSystem;
}  // namespace fo

namespace fo::bot {

// An enemy as the player sees it.
struct Seen {
  Object* root = nullptr;
  Vec3 aim{0, 0, 0};  // the point the bot shoots at
  float distance = 0;
  bool visible = false;
  bool dead = false;
  bool zombie = false;
  bool vehicle = false;  // an armed vehicle
  bool extra = false;    // a vehicle or a beast of the place: a threat, but not one of the level's enemies
};

// Soldiers open fire within this many metres of a player they see;
// zombies strike within a few metres.
constexpr float kSoldierFireRange = 18;
constexpr float kSniperFireRange = 65;  // on sniper levels, seen or not
constexpr float kZombieReach = 3;

// How much `s` threatens the player now: higher is worse. A soldier that
// sees him inside its fire range comes first, nearest first; then the rest
// by distance.
float threatOf(const Seen& s);

// The enemy to fight: the visible one that threatens most. The current
// target is kept unless another threatens clearly more, so the bot does not
// flick between two.
const Seen* pickTarget(const std::vector<Seen>& seen, const Object* current);

// Outgunned: more enemies in reach of him than one player trades shots
// with, or hit points going fast. With `farFire` (a sniper level) every
// enemy in sight within the snipers' range is in reach.
bool outgunned(const std::vector<Seen>& seen, float hitPoints, float hpLostPerSecond, bool farFire);

// A spot a few metres off `from` (eye height) that is walkable in a straight
// line and best hidden from the visible enemies' eyes, further from them
// the better (out of a soldier's fire range is as good as cover). With
// `farFire` (snipers, who fire whether they see him or not, from further
// than he can back off) only cover counts, and the best spot leaves one
// enemy in sight to fight. `from` when nothing around is better.
Vec3 coverFrom(PhysicsSystem& world, Vec3 from, const std::vector<Seen>& seen, const Object* self, bool farFire);

}  // namespace fo::bot
