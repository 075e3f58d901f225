#pragma once
namespace game {
// Registers EnemiesManager, EnemyAIManager, bulletForwardMovement,
// skeletonControll, EnemyAI, MyEnemy, KillEnemey and Outline by name.
void registerEnemiesComponents();
}  // namespace game
