#pragma once
namespace game {
// Registers the flow components by name for scene files (gamecontroller,
// testsplash, GameManager, MissionIntroScene, Door_SceneChange) and installs
// what a watched rewarded video pays.
void registerFlowComponents();
}  // namespace game
