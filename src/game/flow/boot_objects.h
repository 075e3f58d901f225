#pragma once
// Scene transitions outside the menus and the level controller: the boot
// object, the intro sequence and the scene door.
#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace game {

// Keeps its object across scene loads and opens the menu scene at once.
class GameManager : public fo::Component {
 public:
  static void describe(fo::TypeBuilder<GameManager>& t) { t.name("GameManager"); }
  void onStart() override;
};

// An intro scene: switches between the briefing canvas and the play
// controls, and steps through the chain of scenes.
class MissionIntroScene : public fo::Component {
 public:
  static constexpr int kLastIntroScene = 7;  // its next scene is the boot scene

  fo::ObjectRef touchControlsCanvas;
  fo::ObjectRef introCanvas;
  fo::ObjectRef player;
  fo::ObjectRef environment;

  static void describe(fo::TypeBuilder<MissionIntroScene>& t);
  void onStart() override;
  void PauseTheScene();
  void EnableCanvas();
  void NextScene();
};

// A trigger volume that fades the screen and, 1 s later, loads scene
// level_id when the player walks in. It fires once per scene load.
class Door_SceneChange : public fo::Component {
 public:
  static constexpr float kFadeSeconds = 1.0f;

  fo::Ref<fo::Animator> _animator;  // screen fade, trigger "Fade"
  int level_id = 0;                 // build index of the scene to load

  static void describe(fo::TypeBuilder<Door_SceneChange>& t);
  void onTriggerEnter(fo::Collider& other) override;

 private:
  fo::Routine FadeAndLoad();
  bool canFade = true;
};

}  // namespace game
