#pragma once
// The bullet-time cut-scene. The camera's keyframed animation calls the
// hooks of stopCam by name at its keyframes; stopCam slows and restores
// time, switches sounds on and forwards the break hooks to the two props.
// The game's own code never calls these hooks; the animation decides their
// order and timing.
#include "platform/engine/type_info.h"

namespace game {

class stopCam : public fo::Component {
 public:
  static constexpr float kSlowScale = 0.008f;
  static constexpr float kSlowStepPerScale = 0.0075f;  // physics step = scale x this while slowed
  static constexpr float kNormalStep = 0.045f;          // seconds

  static inline fo::Ref<stopCam> instance;  // the running bullet-time camera

  fo::ObjectRef Target;  // kept for the scenes; the hooks do not read it
  bool outOfParent = false;
  bool iswatchedtrue = false;
  bool SLOWMOTIONST = false;

  static void describe(fo::TypeBuilder<stopCam>& t);
  void onStart() override;

  // The physics step these hooks set stays for the rest of the process;
  // nothing else in the game changes it.
  void Slowstartbullet();
  void SlowEndbullet();
  void CameraObjOff();
  void AfterBulletHit();
  void DeathSoundStart();
  void ANimA();
  void ANimB();
  void prefbone();
  void preftwo();
};

class Breaks : public fo::Component {
 public:
  static inline fo::Ref<Breaks> ins;

  fo::ObjectRef A, B, isplay;  // kept for the scenes; not read
  fo::ObjectRef isexplosio;  // switched on by stopCam.prefbone
  fo::ObjectRef aposition;  // kept for the scenes; not read

  static void describe(fo::TypeBuilder<Breaks>& t);
  void onCreate() override;
  void isback();     // break animation and sound
  void speedzero();  // freezes the broken pose
};

class breakone : public fo::Component {
 public:
  static inline fo::Ref<breakone> innss;

  fo::ObjectRef isexplosio;  // switched on by stopCam.preftwo

  static void describe(fo::TypeBuilder<breakone>& t);
  void onCreate() override;
  void isback();
  void speedzero();
};

}  // namespace game
