#pragma once
// Moves the player's capsule from the intentions: walk, sprint, crouch,
// prone, jump, lean and falling. Sits on the player object next to the
// PlayerIntent; the capsule (a CharacterMotor) is on `mainObject`. With the
// player object a root (the player controller's no-parent option) the walker
// places it at eye height above the capsule after each step; with the player
// object a child of `mainObject` it sets its local height.
//
// Something else moving the player object sideways (the on-screen run) is
// taken up by the next step and swept through the capsule, so it can not
// carry the player through a wall.
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

class CharacterMotor;
class PlayerIntent;
// A box of water: the walker swims in it and holds its breath with the head
// under its top.
class WaterVolume : public Component {
 public:
  Vec3 size{10, 2, 10};  // full extents, metres, centred on the object
  static void describe(TypeBuilder<WaterVolume>& t);
  bool contains(Vec3 world) const;
};

class Walker : public Component {
 public:
  // --- Tuning (scene data). Speeds in metres per second.
  ObjectRef mainObject;  // the capsule's object, required
  float walkSpeed = 4;
  float sprintSpeed = 7;
  float crouchSpeed = 2;
  float proneSpeed = 1;
  float backwardFactor = 0.7f;  // share of the speed when walking backwards
  float acceleration = 30;      // m/s^2 towards the commanded velocity on the ground
  float airControl = 0.3f;      // share of the acceleration in the air
  float jumpSpeed = 5;          // upward speed of a jump
  float gravity = 20;           // m/s^2
  float standHeight = 1.8f;     // capsule heights, metres
  float crouchHeight = 1.1f;
  float proneHeight = 0.6f;
  float standingCamHeight = 0.7f;  // eye above the capsule centre when standing
  float crouchCamHeight = 0.35f;
  float proneCamHeight = 0.15f;
  float camHeightSpeed = 6;        // eye height change, metres per second
  float leanDistance = 0.35f;      // sideways eye offset at full lean, metres
  float leanSpeed = 3;             // lean changes per second (0..1 units)

  // --- State read by the game and the camera.
  float inputX = 0, inputY = 0;  // movement command this step, -1..1 (joystick may give up to 2)
  float strafeInput = 0;         // inputX clamped to -1..1
  bool sprintActive = false;     // sprinting this step
  bool sprinting = false;        // sprint held while allowed (before movement is checked)
  bool canRun = false;           // sprinting and moving: the run pose
  bool moving = false;           // commanded to move and on the ground
  bool cancelSprint = false;     // aiming or firing blocks the sprint
  bool hideWeapon = false;       // climbing or swimming
  bool lowerGunForClimb = false; // no ladders yet: stays false
  bool lowerGunForSwim = false;  // body in water and not standing
  bool holdingBreath = false;    // head under a water volume
  float playerHeightMod = 0;     // extra height over the standard 1.8 m capsule
  bool crouched = false;
  bool prone = false;
  bool grounded = false;
  bool jumping = false;
  float fallingDistance = 0;     // metres below the highest point of this fall; 0 on the ground
  float landingFallDistance = 0; // the fall distance of the last landing
  float midPos = 0;              // current eye height above the capsule centre
  bool proneRisen = false;       // rising from prone until the eye is back up
  float leanOffset = 0;          // metres along the player's right (-left)
  float leanRollAmount = 0;      // -1 left .. 1 right
  Vec3 velocity{0, 0, 0};        // metres per second

  static void describe(TypeBuilder<Walker>& t);
  void onStart() override;
  void onPhysicsTick() override;

  // Where the eye sits now.
  Vec3 eyePosition() const;

 private:
  void readIntent(float dt);
  void updatePosture();
  void move(float dt);
  void updateFall();
  void placePlayer();
  bool headUnderWater() const;
  bool bodyInWater() const;

  Ref<CharacterMotor> motor_;
  Ref<PlayerIntent> intent_;
  std::vector<Ref<WaterVolume>> water_;  // the scene's water, found at start
  bool crouchWasHeld_ = false, proneWasHeld_ = false;
  float fallTop_ = 0;
  Vec3 placed_{0, 0, 0};  // where this walker last put the player object
  bool placedOnce_ = false;
};

}  // namespace fo
