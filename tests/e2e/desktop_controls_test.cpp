// A desktop player on the shipped levels: keys and mouse through the input
// system, with the mouse captured for looking as the windowed game does.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/mouse_mode.h"
#include "e2e/game_fixture.h"
#include "game/controls/button_customisation.h"
#include "game/props/lever_logic.h"
#include "game/weapons/pickups.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/log_catcher.h"

namespace game::test {
namespace {

using S = fo::ScriptedInput;

struct Desktop {
  Game g;
  fo::app::MouseMode mouse{g.engine(), nullptr};
  fo::ScriptedInput script{g.engine(), g.stack->input};

  explicit Desktop(int level = 1) {
    ButtonCustomisation::isLeftSide = true;  // lasts for the process
    g.start(1, level);
    g.seconds(1.5f);  // the gun is up and the switch buttons unlocked
  }
  fo::Engine& engine() { return g.engine(); }
  uint64_t next() { return engine().time().frameCount + 1; }
  fo::WeaponRack& rack() { return *game_play::ins->rack(); }
  WeaponBehavior& gun() { return *dynamic_cast<WeaponBehavior*>(rack().currentGun()); }
  fo::LookController& look() { return *engine().findComponent<fo::LookController>(); }
  fo::Vec2 centreOf(const std::string& path) {
    fo::Object* o = engine().findByName(path, true);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<fo::UiRect>()->rect().center() : fo::Vec2{640, 360};
  }
  // A left click at `at`, down and up within one frame.
  void click(fo::Vec2 at) {
    const uint64_t f = next();
    script.atFrame(f, S::mouseDown(1, at)).atFrame(f, S::mouseUp(1, at));
  }
  void tap(const std::string& key) {
    const uint64_t f = next();
    script.atFrame(f, S::keyDown(key)).atFrame(f + 1, S::keyUp(key));
    g.seconds(0.1f);
  }
  std::string hudText(const std::string& path) {
    fo::Object* o = engine().findByName(path, true);
    const fo::Text* t = o ? o->getComponent<fo::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
};

TEST(Desktop, TenQuickClicksFireTenRoundsAtTheGunsOwnRate) {
  Desktop d;
  WeaponBehavior& gun = d.gun();
  ASSERT_EQ(gun.meleeSwingDelay, 0) << "a gun that spends rounds";
  const int before = gun.bulletsLeft;
  for (int i = 0; i < 10; ++i) {
    d.click({640, 360});
    d.g.seconds(gun.fireRate + 0.05f);
  }
  EXPECT_EQ(before - gun.bulletsLeft, 10) << gun.object().name();

  // Ten clicks inside one fire interval: the gun's rate still rules.
  const int burst = gun.bulletsLeft;
  for (int i = 0; i < 10; ++i) {
    d.click({640, 360});
    d.g.seconds(2.5f / 60);
  }
  EXPECT_LE(burst - gun.bulletsLeft, static_cast<int>(10 * 2.5f / 60 / gun.fireRate) + 1);
}

TEST(Desktop, QuickTapsLeaveTheViewOnTheAimPoint) {
  Desktop d;
  const float pitch = d.look().pitch, yaw = d.look().yaw;
  const int before = d.gun().bulletsLeft;
  for (int i = 0; i < 14; ++i) {
    const uint64_t f = d.next();
    d.script.atFrame(f, S::mouseDown(1, {640, 360})).atFrame(f + 4, S::mouseUp(1, {640, 360}));
    d.g.seconds(0.25f);
  }
  ASSERT_EQ(before - d.gun().bulletsLeft, 14);
  d.g.seconds(0.5f);
  EXPECT_NEAR(d.look().pitch, pitch, 1) << "a smaller pitch looks higher";
  EXPECT_NEAR(d.look().yaw, yaw, 1);
}

// With the mouse captured, SDL's cursor position means nothing (it drifts
// to the window's edge): a click there is a shot and nothing else.
TEST(Desktop, AFireClickOverAHudButtonFiresAndPressesNothing) {
  for (const char* path : {"Player/TouchControls/A/TopBar/Layout", "Player/TouchControls/A/TopBar/Pause",
                           "Player/TouchControls/A/Run", "Player/TouchControls/A/NextGun",
                           "LevelHUD/HUDCanvas/AutoFire"}) {
    SCOPED_TRACE(path);
    Desktop d;
    ASSERT_TRUE(d.mouse.captured());
    fo::Button* button = d.engine().findByName(path)->getComponent<fo::Button>();
    const int slot = d.rack().currentWeapon, before = d.gun().bulletsLeft;
    const fo::Vec2 at = d.centreOf(path);
    const uint64_t f = d.next();
    d.script.atFrame(f, S::mouseDown(1, at)).atFrame(f + 6, S::mouseUp(1, at));
    bool pressed = false;
    for (int i = 0; i < 8; ++i) {
      d.g.seconds(1.0f / 60);
      pressed = pressed || button->pressed();
    }
    d.g.seconds(0.5f);
    EXPECT_FALSE(pressed);
    EXPECT_LT(d.gun().bulletsLeft, before) << "the click fired";
    EXPECT_TRUE(ButtonCustomisation::isLeftSide) << "layout kept";
    EXPECT_EQ(d.engine().timeScale(), 1) << "not paused";
    EXPECT_EQ(d.rack().currentWeapon, slot) << "gun kept";
  }
}

TEST(Desktop, MouseLookTurnsAsFastWithTheButtonHeld) {
  Desktop d;
  auto turn = [&](bool held) {
    const fo::Vec2 at{400, 230};
    const uint64_t f = d.next();
    if (held) d.script.atFrame(f, S::mouseDown(1, at));
    for (uint64_t i = 1; i <= 10; ++i) d.script.atFrame(f + i, S::mouseMove(at + fo::Vec2{20.0f * static_cast<float>(i), 0}, {20, 0}));
    if (held) d.script.atFrame(f + 11, S::mouseUp(1, at + fo::Vec2{200, 0}));
    const float yaw = d.look().yaw;
    d.g.seconds(12.0f / 60);
    return d.look().yaw - yaw;
  };
  const float free = turn(false);
  const float held = turn(true);
  EXPECT_GT(free, 5);
  EXPECT_NEAR(held, free, 0.05f * free);
}

// Tab, the wheel and the number keys all go through the level's switch: the
// level's guns in turn (positions 1 .. 11, never the empty hands at 0), one
// switch per 1.65 s lock.
TEST(Desktop, TabWheelAndNumberKeysSwitchGunsUnderTheSwitchLock) {
  Desktop d;
  const int guns = game_play::ins->totalUnlockedGuns + 1;
  ASSERT_EQ(guns, 11);
  ASSERT_EQ(d.rack().weaponOrder.size(), 12u);
  auto after = [&](const std::function<void()>& press, float wait = game_play::kSwitchLock + 0.05f) {
    press();
    d.g.seconds(wait);
    return d.rack().currentWeapon;
  };
  auto key = [&](const char* k) { return [&d, k] { d.tap(k); }; };
  auto wheel = [&](float steps) {
    return [&d, steps] {
      fo::InputEvent e{fo::InputEventKind::MouseWheel, ""};
      e.dy = steps;
      d.script.atFrame(d.next(), e);
      d.g.seconds(0.1f);
    };
  };

  const int start = d.rack().currentWeapon;
  ASSERT_GE(start, 1);
  const int next = start % guns + 1;
  EXPECT_EQ(after(key("tab"), 0.5f), next) << "Tab: the next gun";
  EXPECT_EQ(after(key("tab"), 0.5f), next) << "a second Tab within the lock does nothing";
  d.g.seconds(game_play::kSwitchLock - 1);
  EXPECT_EQ(after(key("tab")), next % guns + 1) << "once the lock is over Tab switches again";

  EXPECT_EQ(after(key("1")), 1);
  EXPECT_EQ(after(wheel(-1)), guns) << "back from the first gun to the last, past the empty hands";
  EXPECT_EQ(after(wheel(1)), 1);
  EXPECT_EQ(after(key("0")), 10);
  EXPECT_EQ(after(key("4")), 4);
  EXPECT_EQ(after(key("tab")), 5) << "the switch goes on from the gun a key chose";
  for (int slot = 1; slot <= guns; ++slot)
    EXPECT_NE(d.rack().gunAt(slot), nullptr) << "a gun at every position the switch reaches";
}

// B cycles a selectable gun's fire mode and the HUD above the ammo counter
// says which, also on a display faster than the physics steps.
TEST(Desktop, TheFireModeKeyCyclesTheModeTheHudShows) {
  Desktop d;
  int slot = 0;
  for (int s = 1; s <= 10 && !slot; ++s) {
    auto* w = dynamic_cast<WeaponBehavior*>(d.rack().gunAt(s));
    if (w && w->fireModeSelectable && w->burstAndAuto) slot = s;
  }
  ASSERT_GT(slot, 0) << "the level hands out a gun with single, burst and full auto";
  d.tap(std::to_string(slot % 10));
  d.g.seconds(game_play::kSwitchLock);
  const std::string mode = "Player/TouchControls/Ammo/A/Mode";
  EXPECT_EQ(d.hudText(mode), "SINGLE");
  for (const char* next : {"BURST", "FULL AUTO", "SINGLE"}) {
    const uint64_t f = d.next();
    d.script.atFrame(f, S::keyDown("b")).atFrame(f, S::keyUp("b"));
    for (int i = 0; i < 24; ++i) d.engine().frame(1.0f / 144);
    EXPECT_EQ(d.hudText(mode), next);
  }
}

// Each gun of the level (the knife among them), drawn with its number key
// and fired: not one warning about the content it drives.
TEST(Desktop, EveryGunIsDrawnAndFiredWithoutAWarning) {
  Desktop d;
  fo::test::LogCatcher logs;
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7"}) {
    d.tap(k);
    d.g.seconds(game_play::kSwitchLock);
    d.click({640, 360});
    d.g.seconds(0.5f);
  }
  EXPECT_EQ(logs.all(), "");
}

// The green valley's lever, pulled with the Use button from each device:
// the key, the pad and a finger on the prompt the lever puts up.
// The level's ammo pickup, reached on foot: turned towards it, W held walks
// the player into it, and it is used up as the body touches it.
TEST(Desktop, WalkingIntoTheLevelsAmmoPickupFillsTheClip) {
  Desktop d;
  fo::Object* pickup = d.engine().findByName("Pickups/AmmoPickup", true);
  ASSERT_NE(pickup, nullptr);
  const fo::ObjectRef kept = pickup;
  const fo::Object& body = *d.engine().findByName("PlayerBody");
  const fo::Vec3 at = pickup->transform().position();
  const fo::Vec3 way = at - body.transform().position();
  ASSERT_GT(glm::length(way), 3) << "the player starts away from it";
  d.look().yaw = glm::degrees(std::atan2(way.x, way.z));
  d.g.seconds(0.2f);
  WeaponBehavior& gun = d.gun();
  const int clip = gun.bulletsPerClip;
  d.script.atFrame(d.next(), S::keyDown("w"));
  for (int i = 0; i < 100 && kept.get() && !kept->destroyed(); ++i) d.g.seconds(0.1f);
  d.script.atFrame(d.next(), S::keyUp("w"));
  d.g.seconds(0.1f);
  EXPECT_EQ(kept.get(), nullptr) << "the pickup is used up";
  EXPECT_EQ(gun.bulletsPerClip, clip + PickWeaponFromGround::kBulletsGain);
  const fo::Vec3 flat{1, 0, 1};
  EXPECT_LT(glm::distance(body.transform().position() * flat, at * flat), 1.5f) << "the body walked to it";
}

TEST(Desktop, TheLeverIsPulledWithTheUseButtonFromKeyPadAndTouch) {
  using Press = std::function<void(Desktop&)>;
  const std::vector<std::pair<const char*, Press>> devices = {
      {"key F", [](Desktop& d) { d.tap("f"); }},
      {"pad Y",
       [](Desktop& d) {
         fo::InputEvent down{fo::InputEventKind::GamepadButtonDown, "y"}, up{fo::InputEventKind::GamepadButtonUp, "y"};
         d.script.atFrame(d.next(), down).atFrame(d.next() + 2, up);
         d.g.seconds(0.1f);
       }},
      {"touch on the prompt", [](Desktop& d) {
         const fo::Vec2 at = d.centreOf("Player/TouchControls/UsePrompt");
         d.script.atFrame(d.next(), S::touchDown(5, at)).atFrame(d.next() + 3, S::touchUp(5, at));
         d.g.seconds(0.1f);
       }}};
  for (const auto& [device, press] : devices) {
    SCOPED_TRACE(device);
    Desktop d;
    auto* lever = d.engine().findComponent<LeverLogic>();
    ASSERT_NE(lever, nullptr) << "the green valley has its lever";
    fo::Object* prompt = d.engine().findByName("Player/TouchControls/UsePrompt", true);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->activeInHierarchy()) << "no prompt far from the lever";
    d.tap("e");  // lean right: not the use button
    EXPECT_FALSE(lever->finish);

    // Walk up to it: 2 m in front, facing it.
    d.engine().findByName("PlayerBody")->transform().setPosition(lever->transform().position() + fo::Vec3{0, 1, -2});
    d.g.seconds(0.5f);
    ASSERT_TRUE(prompt->activeInHierarchy()) << "near and in view: the prompt shows";
    EXPECT_EQ(d.hudText("Player/TouchControls/UsePrompt/Caption"), "USE  [F]");
    d.tap("e");
    EXPECT_FALSE(lever->finish) << "E leans; it pulls nothing";
    press(d);
    d.g.seconds(0.2f);
    EXPECT_TRUE(lever->finish);
    EXPECT_FALSE(prompt->activeInHierarchy()) << "a pulled lever takes its prompt down";
  }
}

}  // namespace
}  // namespace game::test
