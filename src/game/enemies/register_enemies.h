#pragma once
namespace game {
// Registers EnemiesManager, EnemyAIManager, bulletForwardMovement,
// skeletonControll, EnemyAI, MyEnemy, KillEnemey, Outline and OverheadBar
// by name.
void registerEnemiesComponents();
}  // namespace game
