// The shipped player and levels deliver the guns' sounds and camera clips,
// the pickups and the bullet-time cut-scene, driven by input as a player
// would: the mouse fires, R reloads, F uses, the on-screen button switches.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "e2e/game_fixture.h"
#include "game/controls/input_control.h"
#include "game/props/health_pickup.h"
#include "game/menus/scope_selection_script.h"
#include "game/weapons/pickups.h"
#include "game/weapons/zoom_slider_enabled.h"
#include "game/weapons/zoom_set_on_gun.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/text.h"

namespace game::test {
namespace {

constexpr fo::Vec2 kScreenCentre{640, 360};
// Level 5 plays on the sniper ridge, where no soldier sees the start: the
// player lives through a long round of the rack.
constexpr int kQuietLevel = 5;

struct Player : Game {
  explicit Player(int level, uint64_t seed = 2) : Game(seed) {
    start(1, level);
    seconds(2);  // past the switch buttons' first lock and the silent first draw
    rack = InputControl::ins->weaponRack.get();
  }

  fo::AudioSystem& audio() { return *stack->audio; }
  // The rack's first source: the shots of the gun in hand, not the enemies'.
  const fo::AudioSource* gunSounds() { return rack->object().getComponent<fo::AudioSource>(); }
  WeaponBehavior* held() {
    fo::Object* o = rack->weaponOrder[static_cast<size_t>(rack->currentWeapon)].get();
    return o ? o->getComponent<WeaponBehavior>() : nullptr;
  }
  uint64_t frame() { return engine().time().frameCount; }
  void key(const char* k, float holdSeconds = 0.1f) {
    script.atFrame(frame() + 1, fo::ScriptedInput::keyDown(k));
    script.atFrame(frame() + 1 + static_cast<uint64_t>(holdSeconds / kDt), fo::ScriptedInput::keyUp(k));
  }
  void click(float holdSeconds = 0.1f) {
    script.atFrame(frame() + 1, fo::ScriptedInput::mouseDown(1, kScreenCentre));
    script.atFrame(frame() + 1 + static_cast<uint64_t>(holdSeconds / kDt), fo::ScriptedInput::mouseUp(1, kScreenCentre));
  }
  // A finger's tap on the on-screen button at `path`.
  void tap(const std::string& path) {
    const fo::Vec2 at = named(path.c_str()).getComponent<fo::UiRect>()->rect().center();
    script.atFrame(frame() + 1, fo::ScriptedInput::touchDown(5, at));
    script.atFrame(frame() + 3, fo::ScriptedInput::touchUp(5, at));
  }
  void nextGun() {
    const bool a = named("Player/TouchControls/A").activeInHierarchy();
    tap(std::string("Player/TouchControls/") + (a ? "A" : "B") + "/NextGun");
    seconds(1.8f);  // the switch buttons' lock
  }
  // Switches until `want` holds for the gun in hand; false after a full round.
  template <class F>
  bool switchTo(F want) {
    for (int i = 0; i < 13 && !want(*held()); ++i) nextGun();
    return want(*held());
  }
  fo::Object& named(const char* path) {
    fo::Object* o = engine().findByName(path, true);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Lays the pickup at the player's feet, where the body walks into it.
  void walkInto(fo::Object& pickup) {
    pickup.transform().setPosition(named("PlayerBody").transform().position());
    seconds(0.3f);
  }

  fo::ScriptedInput script{engine(), stack->input};
  fo::WeaponRack* rack = nullptr;
};

TEST(GunSounds, EveryGunOnTheRackPlaysItsShotThroughTheAudioSystem) {
  Player p(kQuietLevel);
  ASSERT_STREQ(p.audio().backendName(), "null");
  fo::ClipPlayer& camera = *p.named("Player/CameraRig/MainCamera").getComponent<fo::ClipPlayer>();
  std::set<std::string> heard;
  bool swung = false;
  for (int i = 0; i < 12; ++i, p.nextGun()) {
    WeaponBehavior& gun = *p.held();
    if (heard.count(gun.object().name())) continue;
    SCOPED_TRACE(gun.object().name() + " " + gun.fireSnd.name);
    ASSERT_TRUE(gun.fireSnd) << "a gun with no shot sound";
    const int before = p.audio().starts(gun.fireSnd.name, p.gunSounds());
    p.click(std::min(0.1f, gun.fireRate * 0.5f));  // a tap shorter than an automatic gun's shot interval
    p.seconds(0.2f);
    if (gun.meleeSwingDelay > 0) {
      EXPECT_TRUE(camera.isPlaying("CameraMeleeSwingLeft") || camera.isPlaying("CameraMeleeSwingRight"))
          << "the view swings with the blade";
      swung = true;
    }
    p.seconds(0.2f);
    EXPECT_EQ(p.audio().starts(gun.fireSnd.name, p.gunSounds()), before + 1) << "one click, one shot heard";
    heard.insert(gun.object().name());
  }
  EXPECT_GE(heard.size(), 7u) << "every kind of gun was tried";
  EXPECT_TRUE(swung) << "the knife among them";

  const int draws = p.audio().starts("draw_weapon");
  const bool a = p.named("Player/TouchControls/A").activeInHierarchy();
  p.tap(std::string("Player/TouchControls/") + (a ? "A" : "B") + "/NextGun");
  p.seconds(0.4f);
  EXPECT_TRUE(camera.isPlaying("CameraSwitch")) << "the view dips as the next gun comes up";
  p.seconds(0.6f);
  EXPECT_EQ(p.audio().starts("draw_weapon"), draws + 1) << "the draw is heard";
}

TEST(GunSounds, AReloadByTheKeyPlaysTheCameraClipAndTheReloadSound) {
  Player p(kQuietLevel);
  ASSERT_TRUE(p.switchTo([](const WeaponBehavior& w) {
    return w.meleeSwingDelay == 0 && !w.PistolSprintAnim && w.bulletsPerClip == w.bulletsToReload;
  })) << "the rack holds a magazine gun";
  WeaponBehavior& gun = *p.held();
  const char* clip = gun.weaponNumber >= 5 && gun.weaponNumber <= 7 ? "CameraReloadAK47" : "CameraReloadMP5";
  p.click();
  p.seconds(0.5f);
  auto* camera = p.named("Player/CameraRig/MainCamera").getComponent<fo::ClipPlayer>();
  ASSERT_NE(camera, nullptr);
  const int reloadSounds = p.audio().starts(gun.reloadSnd.name);

  p.key("r");
  p.seconds(0.5f);
  EXPECT_TRUE(camera->isPlaying(clip)) << clip;
  EXPECT_LT(std::abs(camera->transform().localRotation().w), 0.99999f) << "the view moves with the reload";
  EXPECT_EQ(p.audio().starts(gun.reloadSnd.name), reloadSounds + 1);
  p.seconds(2);
  EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip);
}

TEST(Pickups, EachKindInTheLevelGivesWhatItPromisesAndIsHeard) {
  Player p(1);
  auto* hud = p.engine().findComponent<fo::DamageIndicator>();
  auto* body = p.engine().findComponent<fo::PlayerController>();
  ASSERT_TRUE(hud && body);
  int sounds = p.audio().starts("pickup");
  auto heard = [&] {
    const int now = p.audio().starts("pickup");
    const bool more = now > sounds;
    sounds = now;
    return more;
  };

  body->hitPoints = hud->healthValue = 60;
  p.walkInto(p.named("Pickups/HealthPickup"));
  EXPECT_FLOAT_EQ(body->hitPoints, 89);
  EXPECT_TRUE(heard()) << "health";

  WeaponBehavior& inHand = *p.held();
  const int clip = inHand.bulletsPerClip;
  p.walkInto(p.named("Pickups/AmmoPickup"));
  EXPECT_EQ(inHand.bulletsPerClip, clip + PickWeaponFromGround::kBulletsGain);
  EXPECT_TRUE(heard()) << "bullets";

  const size_t guns = p.rack->weaponOrder.size();
  fo::Object& gunPickup = p.named("Pickups/GunPickup");
  const int number = gunPickup.getComponent<PickWeaponFromGround>()->weaponNumber;
  fo::Object* given = game_play::ins->weapon_[static_cast<size_t>(number)].get();
  for (size_t i = 0; i < guns; ++i) EXPECT_NE(p.rack->weaponOrder[i].get(), given) << "a gun not held yet";
  p.walkInto(gunPickup);
  p.seconds(1);
  EXPECT_EQ(p.rack->weaponOrder.size(), guns + 1);
  EXPECT_EQ(&p.held()->object(), given) << "the new gun is in hand";
  EXPECT_EQ(p.held()->meleeSwingDelay, 0) << "and it is a gun, not the knife";
  EXPECT_TRUE(heard()) << "gun";

  p.walkInto(p.named("Pickups/GoldPickup"));
  EXPECT_EQ(p.engine().findByName("Pickups/GoldPickup", true), nullptr);
  EXPECT_TRUE(heard()) << "gold";
}

// The gun lying ahead and to the right of the start is walked to with the
// keys and picked up.
TEST(Pickups, AGunIsPickedUpByWalkingIntoIt) {
  Player p(1);
  const fo::Transform& body = p.named("PlayerBody").transform();
  const fo::Vec3 at = p.named("Pickups/GunPickup").transform().position();
  const size_t guns = p.rack->weaponOrder.size();
  auto walk = [&](const char* key, auto arrived) {
    p.script.atFrame(p.frame() + 1, fo::ScriptedInput::keyDown(key));
    for (int i = 0; i < 60 * 6 && !arrived(); ++i) p.engine().frame(kDt);
    p.script.atFrame(p.frame() + 1, fo::ScriptedInput::keyUp(key));
    p.seconds(0.2f);
  };
  walk(at.x > body.position().x ? "d" : "a", [&] { return std::abs(body.position().x - at.x) < 0.2f; });
  walk("w", [&] { return p.rack->weaponOrder.size() > guns; });
  EXPECT_EQ(p.rack->weaponOrder.size(), guns + 1);
  EXPECT_EQ(p.engine().findByName("Pickups/GunPickup"), nullptr) << "used up";
}

// What a soldier leaves behind: the gun, health, ammunition, gold and cash
// drops, each laid where the player walks.
TEST(Pickups, DeathDropsGiveAGunNotHeldAndAScopeForTheGunInHand) {
  Player p(1);
  auto drop = [&](const char* name) -> fo::Object& {
    std::string why;
    auto t = p.engine().scenes().findTemplate(name, &why);
    EXPECT_TRUE(t) << why;
    return *p.engine().instantiate(*t, {0, -50, 0}, fo::math::identity());
  };
  const size_t guns = p.rack->weaponOrder.size();
  p.walkInto(drop("drop_gun"));
  p.seconds(1);
  ASSERT_EQ(p.rack->weaponOrder.size(), guns + 1);
  fo::Object* given = p.rack->weaponOrder.back().get();
  for (size_t i = 0; i < guns; ++i) EXPECT_NE(p.rack->weaponOrder[i].get(), given) << "a gun not held yet";
  EXPECT_EQ(p.held()->meleeSwingDelay, 0);

  ZoomSetOnGun* scopes = p.held()->object().getComponentInChildren<ZoomSetOnGun>(true);
  ASSERT_NE(scopes, nullptr);
  fo::Object& cash = drop("drop_cash");
  p.seconds(0.1f);  // its scope model is chosen on its first frame
  auto* shown = cash.getComponent<RandomEnableGunForPickUp>();
  ASSERT_NE(shown, nullptr) << "the cash drop shows the scope it gives";
  const int scope = shown->scopeNumber;
  fo::Object* model = scopes->scopes[static_cast<size_t>(scope)].get();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->activeSelf());
  p.walkInto(cash);
  EXPECT_TRUE(model->activeSelf()) << "the scope shown on the drop is on the gun";
}

// The health box of the props is used with F, heals, and is heard in every
// place that has one.
TEST(Pickups, TheHealthBoxIsUsedWithTheKeyAndHeardInEveryPlaceThatHasOne) {
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Player p(level);
    auto* body = p.engine().findComponent<fo::PlayerController>();
    body->hitPoints = 50;
    const fo::Transform& eye = p.named("Player/CameraRig/MainCamera").transform();
    auto* box = p.engine().findComponent<HealthPickup>();
    ASSERT_NE(box, nullptr);
    box->transform().setPosition(eye.position() + eye.forward() * 1.2f);
    p.seconds(0.2f);
    const int sounds = p.audio().starts("pickup");
    p.key("f");
    p.seconds(0.3f);
    EXPECT_GT(body->hitPoints, 50);
    EXPECT_EQ(p.audio().starts("pickup"), sounds + 1);
  }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Scope 3 brings the sniper's slider to every gun; the view it sets stays
// where the label says while the player aims.
// The scope chosen in the shop, for one test.
struct ChosenScope {
  explicit ChosenScope(int n) { ScopeSelectionScript::scopeNumber = n; }
  ~ChosenScope() { ScopeSelectionScript::scopeNumber = 0; }
};

TEST(Scope, TheThirdScopesSliderHoldsTheViewOnAnOrdinaryGun) {
  ChosenScope third(3);
  Player p(kQuietLevel);
  ASSERT_TRUE(p.switchTo([](const WeaponBehavior& w) { return !w.isSNiperGun && w.meleeSwingDelay == 0; }));
  auto* camera = p.named("Player/CameraRig/MainCamera").getComponent<fo::Camera>();
  p.script.atFrame(p.frame() + 1, fo::ScriptedInput::mouseDown(3, kScreenCentre));
  p.seconds(0.5f);
  ASSERT_TRUE(p.named("Player/TouchControls/ZoomSlider").activeInHierarchy()) << "the overlay is up";

  ZoomSliderEnabled::ins->zoomSlid->value = 8;  // the drag hands its value to the overlay
  p.named("Player/CameraRig/MainCamera").call("SliderFunction");
  p.seconds(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 8);
  EXPECT_EQ(ZoomSliderEnabled::ins->zoomValueText->text(), "17X");

  p.script.atFrame(p.frame() + 1, fo::ScriptedInput::mouseUp(3, kScreenCentre));
  p.seconds(1);
  EXPECT_FALSE(p.named("Player/TouchControls/ZoomSlider").activeInHierarchy());
  EXPECT_GT(camera->fieldOfView, 60);
}

// The forest camp opens on the bullet-time cut-scene: the bullet camera
// takes the view, time almost stops, the props burst, the roar sounds, and
// the view comes back to the player with time running again.
TEST(BulletTime, TheForestCampOpensOnTheCutSceneAndHandsTheViewBack) {
  Game g(2);
  g.start(1, 4);
  ASSERT_EQ(g.engine().scenes().currentName(), "env_forest_camp");
  fo::Object* bulletCam = g.engine().findByName("BulletTime/BulletCam");
  ASSERT_NE(bulletCam, nullptr);
  float slowest = 1;
  bool cutSceneView = false;
  for (int i = 0; i < 60 * 8; ++i) {
    g.engine().frame(kDt);
    slowest = std::min(slowest, g.engine().timeScale());
    cutSceneView = cutSceneView || fo::Camera::main(g.engine()) == bulletCam->getComponent<fo::Camera>();
  }
  EXPECT_TRUE(cutSceneView) << "the player sees it";
  EXPECT_LT(slowest, 0.01f);
  EXPECT_TRUE(g.engine().findByName("BulletTime/Barrel/Explosion"));
  EXPECT_TRUE(g.engine().findByName("BulletTime/Crate/Explosion"));
  EXPECT_GT(g.stack->audio->starts("death"), 0) << "the roar";
  EXPECT_EQ(g.engine().timeScale(), 1);
  EXPECT_EQ(&fo::Camera::main(g.engine())->object(), g.engine().findByName("Player/CameraRig/MainCamera"));

  // The gun set up while the cut-scene had the view works for the player.
  fo::ScriptedInput script{g.engine(), g.stack->input};
  WeaponBehavior* gun = WeaponBehavior::instance.get();
  ASSERT_NE(gun, nullptr);
  const fo::AudioSource* fire = InputControl::ins->weaponRack->object().getComponent<fo::AudioSource>();
  const int shots = g.stack->audio->starts(gun->fireSnd.name, fire);
  const uint64_t now = g.engine().time().frameCount;
  script.atFrame(now + 1, fo::ScriptedInput::mouseDown(1, kScreenCentre));
  script.atFrame(now + 6, fo::ScriptedInput::mouseUp(1, kScreenCentre));
  g.seconds(0.5f);
  EXPECT_GT(g.stack->audio->starts(gun->fireSnd.name, fire), shots);
}

}  // namespace
}  // namespace game::test
