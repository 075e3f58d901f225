/*
 * Picks one start point when the component is created and gives the player both its position and
 * its rotation.
 */
#include "game/props/random_player_positions.h"

#include "platform/engine/random.h"

namespace game {

void RandomPlayerPositions::describe(fo::TypeBuilder<RandomPlayerPositions>& t) {
  t.name("RandomPlayerPositions")
      .field("Player", &RandomPlayerPositions::Player)
      .field("playerPoints", &RandomPlayerPositions::playerPoints, fo::Required);
}

void RandomPlayerPositions::onCreate() {
  // An empty list leaves the player where the scene put him.
  if (playerPoints.empty()) return;
  // The - 1 keeps the draw inside the list: five points ask for 0 to 4. It happens before the
  // Player check, so `rand` is set even without a player.
  rand = fo::random().range(0, static_cast<int>(playerPoints.size()) - 1);
  if (!Player) return;
  const fo::Transform& point = playerPoints[static_cast<size_t>(rand)]->transform();
  Player->transform().setPosition(point.position());
  Player->transform().setRotation(point.rotation());
}

}  // namespace game
