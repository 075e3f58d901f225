#pragma once
// A path-following agent: its object walks the scene's navigation mesh.
//
// Halting and destinations: `isStopped` halts the agent where it stands and
// keeps its path, so clearing the flag walks on. A new destination always
// moves the agent: setDestination() clears `isStopped`, because a caller
// that gives a halted agent somewhere to go means "go there". resetPath()
// drops the path and leaves `isStopped` as it is.
//
// The crowd owns the position while the agent is enabled: the object is
// moved every frame, and moving the object by hand is overwritten. Use
// warp() to place the agent somewhere else.
#include <limits>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace fo {

class NavSystem;

class NavAgent : public Component {
 public:
  // Read every frame; a change takes effect on the next navigation step.
  float speed = 3.5f;              // metres per second at full stride, >= 0
  float angularSpeed = 120.0f;     // degrees per second the object turns towards its velocity
  float acceleration = 8.0f;       // metres per second squared, >= 0
  float stoppingDistance = 0.0f;   // metres from the destination that count as arrived
  float radius = 0.5f;             // metres, for avoiding other agents
  float height = 2.0f;             // metres
  bool autoBraking = true;         // ease to a stop at the end; false stops dead on arrival
  bool updateRotation = true;      // false leaves the object's rotation to the game
  bool isStopped = false;          // halted: stands still, keeps its path
  // How hard the agent searches for a velocity that dodges the agents and
  // walls near it, 0 (none: it still keeps its distance and is pushed apart
  // from others) to 3 (the most thorough). The search, and finding the
  // neighbours, cost more with every agent near, so an agent in a crowd may
  // do less: with at least `crowdedNeighbours` (> 0; 0 never) agents round
  // it on the last step, it steers with `crowdedAvoidanceQuality` and looks
  // for neighbours and walls only within `crowdedReach` metres (0: as far as
  // ever, twelve radii).
  int avoidanceQuality = 3;
  int crowdedAvoidanceQuality = 3;
  int crowdedNeighbours = 0;
  float crowdedReach = 0;

  static void describe(TypeBuilder<NavAgent>& t);
  ~NavAgent() override;

  // Plans a path to the mesh point nearest `target` and walks it, clearing
  // isStopped. False when the agent is not on a mesh or `target` is not
  // near one; the previous path is kept then.
  bool setDestination(Vec3 target);
  // Drops the path; the agent eases to a stop.
  void resetPath();
  // Moves the agent at once to the mesh point nearest `position`, keeping
  // its destination. False (and nothing moves) when no mesh is near.
  bool warp(Vec3 position);

  // The mesh point the agent is heading for (its last accepted destination).
  Vec3 destination() const { return destination_; }
  // A path is planned or followed; false after arrival, resetPath or a
  // failed plan.
  bool hasPath() const;
  // The path is asked for but not planned yet (it is planned during the
  // next navigation steps).
  bool pathPending() const;
  // Metres along the path to the destination; 0 without a path, +infinity
  // while the path is pending.
  float remainingDistance() const;
  // Metres per second; zero when halted or not on a mesh.
  Vec3 velocity() const;
  Vec3 desiredVelocity() const;  // where the path wants it to go, before avoidance
  // In the crowd: enabled, over a mesh and placed on it.
  bool isOnNavMesh() const { return slot_ >= 0; }

  void onEnable() override;
  void onDisable() override;

  // Named operations for data and scheduled calls.
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }
  void SetSpeed(float s) { speed = s; }
  void GoTo(Object* target);  // a destination at the object's position

 private:
  friend class NavSystem;
  // What the crowd was last told, to notice changed fields.
  struct Applied {
    float speed = -1, acceleration = -1, radius = -1, height = -1;
    bool stopped = false;
    bool crowded = false;
  };
  NavSystem* system_ = nullptr;  // set while attached
  int slot_ = -1;                // crowd agent index, -1 when not in the crowd
  int listIndex_ = -1;           // place in the system's agent list
  bool hasDestination_ = false;  // a destination is being walked to
  Vec3 destination_{0, 0, 0};
  Vec3 requested_{0, 0, 0};      // the target of the last accepted order, before snapping to the mesh
  // The crowd position the ground was last found under, and that ground's
  // height (empty: none found); the ground is looked for again once the
  // agent moves.
  Vec3 groundFrom_{std::numeric_limits<float>::quiet_NaN(), 0, 0};
  std::optional<float> groundY_;
  Applied applied_;
};

}  // namespace fo
