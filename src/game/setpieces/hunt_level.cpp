/*
 * Fills a hunt level with its animals, reports their deaths to the level controller and records
 * progress on a win. onCreate places the animals and publishes how many there are; onTick then
 * lowers the controller's running total for each one found dead. ArmHunter runs once, after a
 * delay, and draws the gun selected in the store. The static menu values that choose the level
 * must be set before this component is created.
 */
#include "game/setpieces/hunt_level.h"

#include <algorithm>

#include "game/flow/gamecontroller.h"
#include "game/hunt/hunt_menu.h"
#include "game/menus/main_menu_shooting.h"
#include "game/setpieces/stag_ai.h"
#include "game/weapons/enemy_hit_target.h"
#include "game/weapons/game_play.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/store/current_store.h"

namespace game {

void HuntLevel::describe(fo::TypeBuilder<HuntLevel>& t) {
  t.name("HuntLevel")
      .field("animals", &HuntLevel::animals)
      .field("spawnPoints", &HuntLevel::spawnPoints)
      .field("player", &HuntLevel::player, fo::Required)
      .field("guns", &HuntLevel::guns)
      .field("selectedKeys", &HuntLevel::selectedKeys)
      .op("ArmHunter", &HuntLevel::ArmHunter);
}

bool HuntLevel::huntIsOn() { return MainMenuShooting::modeNum == 0 && mainmenu::currentlevel > 0; }

// At creation, before the level controller's first frame reads its count.
void HuntLevel::onCreate() {
  if (!huntIsOn()) return;
  // Clamped first, because a negative int converted to size_t would become a huge count.
  const auto count = static_cast<size_t>(std::max(0, mainmenu::totalEnemy_));
  for (size_t i = 0; i < count; ++i) {
    if (i >= animals.size() || i >= spawnPoints.size() || !animals[i] || !spawnPoints[i]) {
      fo::log::error("HuntLevel at ", object().path(), ": hunt level ", mainmenu::currentlevel, " asks for ", count,
                     " animals; slot ", i, " has no animal or spawn point");
      // The first unusable slot ends the placing. With five animals asked for and slot 3 empty,
      // slots 0 to 2 are filled and the published count is 3, so the hunt can still be won.
      break;
    }
    fo::Object* animal =
        engine().instantiate(animals[i], spawnPoints[i]->transform().position(), fo::math::identity());
    if (!animal) continue;
    if (auto* stag = animal->getComponent<stag_AI>()) {
      // stag_AI reads entry 0 of player and playerDamage without a check, so both are filled in as
      // soon as the animal exists.
      stag->player = {player};
      stag->playerDamage = player->getComponent<fo::PlayerController>();
    }
    placed_.push_back(animal);
  }
  // The controller counts the animals as it counts the enemies of a level:
  // it takes their number at its first frame.
  MainMenuShooting::totalEnemiesInLevel = static_cast<int>(placed_.size());
  schedule("ArmHunter", kArmDelay);
}

void HuntLevel::onTick() {
  gamecontroller* level = gamecontroller::instance.get();
  for (fo::ObjectRef& a : placed_) {
    if (!a) continue;
    const auto* prey = a->getComponent<EnemyHitTarget>();
    if (prey && !prey->hitTargetDead()) continue;
    a = {};  // counted once, dead or gone
    --gamecontroller::total_;
    if (level) level->CheckIfLevelIsCompleted();
  }
  if (level && level->iswin && !opened_ && huntIsOn()) {
    opened_ = true;
    fo::Store& s = fo::store();
    // The maximum keeps a replay from closing levels: with 5 stored, a win on level 2 writes 5
    // again, while a win on level 6 writes 6.
    s.setInt(kLevelsOpen, std::max(s.getInt(kLevelsOpen), mainmenu::currentlevel));
  }
}

void HuntLevel::ArmHunter() {
  game_play* switcher = game_play::ins.get();
  fo::WeaponRack* rack = switcher ? switcher->rack() : nullptr;
  if (!rack) return;
  // Guns and keys are paired by index, and the shorter list sets the limit. A selected gun that is
  // not in the rack does not end the search; the next selected one is tried.
  for (size_t k = 0; k < guns.size() && k < selectedKeys.size(); ++k) {
    if (!guns[k] || fo::store().getInt(selectedKeys[k]) != 1) continue;
    for (size_t slot = 0; slot < rack->weaponOrder.size(); ++slot)
      if (rack->weaponOrder[slot].get() == guns[k].get()) {
        rack->selectWeapon(*this, static_cast<int>(slot));
        return;
      }
  }
}

}  // namespace game
