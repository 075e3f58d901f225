// The first-person view of each gun family on the first level: at rest
// and half way through its reload, both arms and the gun drawn, each
// picture unlike the others.
#include <string>
#include <utility>
#include <vector>

#include "game/controls/input_control.h"
#include "game/controls/key_hints.h"
#include "game/menus/scope_selection_script.h"
#include "game/menus/silencer_selection_script.h"
#include "game/menus/start_level.h"
#include "game/weapons/game_play.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/object.h"
#include "platform/fps/weapon_rack.h"
#include "platform/input/input_system.h"
#include "platform/render/model_renderer.h"
#include "platform/store/current_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event.h"
#include "screens/screen_shots.h"

namespace fo::app {
namespace {

const char* const kFamilies[] = {"rifle",  "burst_rifle", "smg",         "pistol",
                                 "shotgun", "sniper",      "lever_rifle", "knife"};

// The rack's slot of the level's gun drawn by model gun_<family>; 0 when none.
int slotOf(WeaponRack& rack, const std::string& family) {
  for (size_t i = 1; i < rack.weaponOrder.size(); ++i) {
    Object* gun = rack.weaponOrder[i].get();
    Object* model = gun ? gun->find("Pivot/Model") : nullptr;
    auto* r = model ? model->getComponent<ModelRenderer>() : nullptr;
    if (r && r->model.name == "gun_" + family) return static_cast<int>(i);
  }
  return 0;
}

// Takes up the gun of `family` and lets it come up; with `reload`, one
// round short, then the reload button and 0.6 s of its clip. A mouse move
// first puts the on-screen buttons away, as on the desktop, and the key
// hints go as "Got it" sends them.
void holdGun(Engine& e, const std::string& family, bool reload) {
  InputSystem* input = InputSystem::current();
  ASSERT_NE(input, nullptr);
  InputEvent move{InputEventKind::MouseMove, ""};
  move.dx = 1;
  input->feed(move);
  if (auto* hints = e.findComponent<game::KeyHints>()) hints->Dismiss();
  game::game_play* guns = game::game_play::ins.get();
  ASSERT_NE(guns, nullptr);
  WeaponRack& rack = *guns->rack();
  const int slot = slotOf(rack, family);
  ASSERT_GT(slot, 0) << "the first level's rack holds a gun_" << family;
  if (rack.currentWeapon != slot) {
    rack.selectWeapon(*guns, slot);
    for (int f = 0; f < 60; ++f) e.frame(1.0f / 30.0f);
  }
  auto* gun = rack.weaponOrder[static_cast<size_t>(slot)]->getComponent<game::WeaponBehavior>();
  ASSERT_NE(gun, nullptr);
  if (!reload) return;
  gun->bulletsLeft = gun->bulletsPerClip - 1;
  game::InputControl::ins->ReloadButtonCLicked();
  for (int f = 0; f < 8; ++f) e.frame(1.0f / 30.0f);
}

TEST_F(Screens, EachGunIsHeldAtRestAndMidReload) {
  std::vector<Step> steps;
  for (const std::string family : kFamilies) {
    for (const bool reload : {false, true}) {
      if (reload && family == "knife") continue;  // nothing to reload
      steps.push_back({"gun_" + family + (reload ? "_reload" : "_rest"),
                       [family, reload](Engine& e) { holdGun(e, family, reload); }});
    }
  }
  const auto shots = shootSteps([](Engine& e) { game::startLevel(e, 1, 1, true); }, 150, steps);
  // The gun and the hands fill the lower right of the view.
  const auto lowerRight = [](const Picture& a, const Picture& b) { return difference(a, b, 560, 360, 1280, 720); };
  expectDrawnAndDistinct(shots, 2.0, lowerRight);

  // The loadout's scope and silencer, chosen in the shop, on the guns: they
  // change the top of the gun and the far end of its barrel.
  steps.clear();
  for (const std::string family : {"rifle", "pistol", "shotgun"})
    steps.push_back({"gun_" + family + "_scope_silencer", [family](Engine& e) { holdGun(e, family, false); }});
  const auto parts = shootSteps(
      [](Engine& e) {
        store().setInt(game::ScopeSelectionScript::kSelectedScope, 2);
        store().setInt(game::SilencerSelectionScript::kSelectedSilencer, 2);
        game::startLevel(e, 1, 1, true);
      },
      150, steps);
  expectDrawnAndDistinct(parts, 2.0, lowerRight);
  for (const auto& [name, file] : parts) {
    const std::string plain = name.substr(0, name.size() - std::string("_scope_silencer").size()) + "_rest";
    EXPECT_GT(difference(load(file), load("screenshots/" + plain + ".png"), 600, 360, 1000, 560), 2.0)
        << name << " shows no scope or silencer";
  }
}

// The shop's preview with a scope and a silencer browsed: on a short gun
// and on a long one each sits on the gun, along its barrel.
TEST_F(Screens, TheShopPreviewMountsTheScopeAndSilencerOnTheGun) {
  const std::string shops = "MenuCanvas/GunSelection/Shops/";
  auto openShop = [](Engine& e) {
    e.scenes().loadSceneNow(1);
    for (int i = 0; i < 3; ++i) e.frame(1.0f / 30.0f);
    if (Object* reward = e.findByName("MenuCanvas/DailyReward")) reward->setActive(false);
    for (const char* button : {"MainMenu/Play", "ModePanel/Easy", "LevelSelection/Grid/Level1/Unlocked"}) {
      Object* b = e.findByName(std::string("MenuCanvas/") + button);
      ASSERT_NE(b, nullptr) << button;
      fire(b->getComponent<Button>()->onClick, {});
      e.frame(1.0f / 30.0f);
    }
  };
  auto browse = [&](int gun, int scope, int silencer) {
    return [=](Engine& e) {
      const std::pair<const char*, int> calls[] = {{"GunShop", gun + 1}, {"ScopeShop", scope}, {"SilencerShop", silencer}};
      const char* ops[] = {"GunNumberSetting", "ScopeNumberSetting", "SilencerNumberSetting"};
      for (size_t i = 0; i < 3; ++i) {
        Object* shop = e.findByName(shops + calls[i].first);
        ASSERT_NE(shop, nullptr) << calls[i].first;
        shop->call(ops[i], calls[i].second);
      }
    };
  };
  const auto shots = shootSteps(openShop, 10, {{"shop_magnum_red_dot_short_silencer", browse(1, 1, 1)},
                                               {"shop_sniper_8x_long_silencer", browse(10, 3, 3)}});
  expectDrawnAndDistinct(shots, 2.0,
                         [](const Picture& a, const Picture& b) { return difference(a, b, 700, 150, 1280, 600); });
}

}  // namespace
}  // namespace fo::app
