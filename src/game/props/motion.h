#pragma once
// Props that move or fade on their own: spinners whose rates are per frame
// (so they turn faster at higher frame rates, as designed), a one-off push,
// and a light that fades away.
#include <string>

#include "platform/engine/type_info.h"

namespace game {

class RotateObject : public fo::Component {
 public:
  float Speed = 0;             // degrees per frame
  std::string AxisToBeRotate;  // "x", "y" or "z" in either case; anything else stands still

  static void describe(fo::TypeBuilder<RotateObject>& t);
  void onTick() override;
};

class AS_rotation : public fo::Component {
 public:
  fo::Vec3 Speed{0, 0, 0};  // degrees per frame about its own x, y, z

  static void describe(fo::TypeBuilder<AS_rotation>& t);
  void onTick() override;
  // Spinning projectiles end on enemies and walls.
  void onCollisionEnter(const fo::Collision& c) override;
};

class AddForce2 : public fo::Component {
 public:
  fo::Vec3 Force{0, 0, 0};        // newtons, applied once at start
  bool RandomForce = false;       // each component c becomes uniform in [-c, c]
  fo::Vec3 TurqueForce{0, 0, 0};  // newton metres, applied once at start
  bool RandomTurque = false;

  static void describe(fo::TypeBuilder<AddForce2>& t);
  void onStart() override;
};

class Flashlight2 : public fo::Component {
 public:
  float LightMult = 2;  // intensity lost per second of game time; it stops at 0

  static void describe(fo::TypeBuilder<Flashlight2>& t);
  void onTick() override;
};

}  // namespace game
