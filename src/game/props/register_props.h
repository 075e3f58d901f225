#pragma once
namespace game {
// Registers the props and triggers by name: PlayAudioAtPos, HealthPickup,
// LeverLogic, SarcophagusTrigger, EdgeClimbTriggerActivate, destroyMe,
// hideAfterSomeTime, DestroyAfterSomeTime, RotateObject, AS_rotation,
// AddForce2, Flashlight2, RandomPlayerPositions, coinsound, checkamnin,
// ShareApp, ShareNetwork and CheckWhoisColliding.
void registerPropsComponents();
}  // namespace game
