#pragma once
// The mini map in the HUD's corner: a camera high above the player looks
// straight down and draws the ground around them into the map's rectangle,
// turned so that the way the player looks is up (its template says how often
// it redraws the ground and how large; between redraws the renderer turns
// and shifts the last picture); the player is the arrow at
// the centre, and each living enemy within the map is a dot. On the player
// object; the map goes dark with its rectangle (hidden in the scope, at the
// end of a level).
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {
class Camera;
class UiRect;
}  // namespace fo

namespace game {

class EnemyHitTarget;

class MiniMap : public fo::Component {
 public:
  fo::Ref<fo::Camera> mapCamera;  // orthographic, looking down; placed by the map
  fo::Ref<fo::UiRect> frame;      // the HUD rectangle the map fills; dots go under it
  fo::ObjectRef heading;          // optional: its forward is up on the map; north-up without
  float radius = 40;              // metres from the centre to the top edge, > 0
  float height = 60;              // metres the camera sits above the player
  fo::Color enemyColor{1, 0.15f, 0.1f, 1};
  float dotSize = 9;              // reference pixels across
  float rescan = 0.5f;            // seconds between looks for new enemies

  static void describe(fo::TypeBuilder<MiniMap>& t);
  void onLateTick() override;
  void onDisable() override;

 private:
  void placeCamera();
  void fitToFrame();
  void placeDots();
  fo::UiRect& dot(size_t i);

  struct Seen {
    fo::Ref<fo::Component> component;  // empty once the enemy is gone
    const EnemyHitTarget* target;       // the same component, as an enemy
  };
  std::vector<Seen> enemies_;  // from the last scan
  std::vector<fo::Ref<fo::UiRect>> dots_;  // each dot's rect, kept to move it without a lookup
  double scannedAt_ = -1e9;
  float aspect_ = 1;  // the map's width over its height, on screen
  fo::Vec3 lookUp_{0, 0, 0};  // the map's up when lookDown_ was worked out; none yet
  fo::Quat lookDown_{1, 0, 0, 0};
};

}  // namespace game
