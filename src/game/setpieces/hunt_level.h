#pragma once
// A hunt in a level environment. When the hunt menu has started the scene
// (no shooting mode chosen), the hunt level's animals are placed at the
// hunt's spawn points and counted on the level controller, so that their
// deaths win the hunt and the player's death fails it, each with its panel;
// the gun the hunt store selected is put in the player's hands, and a win
// opens the next hunt level ("lionslevelopen").
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace game {

class HuntLevel : public fo::Component {
 public:
  static constexpr const char* kLevelsOpen = "lionslevelopen";
  static constexpr float kArmDelay = 0.6f;  // seconds: after the switcher's own start-up choice

  std::vector<fo::TemplateRef> animals;     // by spawn point, the first totalEnemy_ of them placed
  std::vector<fo::ObjectRef> spawnPoints;   // positions only
  fo::ObjectRef player;                     // the object with the player controller
  // The level's guns for the hunt store's pages, and the store key that
  // selects each: the first selected one is drawn ("Gun2" .. "Gun5").
  std::vector<fo::ObjectRef> guns;
  std::vector<std::string> selectedKeys;

  static void describe(fo::TypeBuilder<HuntLevel>& t);

  // A hunt is on when the hunt menu started the scene: no shooting mode.
  static bool huntIsOn();

  void onCreate() override;
  void onTick() override;
  void ArmHunter();  // scheduled: draws the selected hunt gun

 private:
  std::vector<fo::ObjectRef> placed_;  // the animals, until counted
  bool opened_ = false;                // the win has opened the next level
};

}  // namespace game
