/*
 * Runs a gun through real engine frames and lets a test read the outcome from plain fields. A test
 * makes its guns, calls startLevel so that the rack puts one up and the gun sets itself up, then
 * changes input or walker state and advances time with run or frame. Loadout choices and the
 * current gun live in static members that outlast a test, so they are reset on both sides of it.
 * Fake enemies and damage receivers record what the shots did, and the probe opens the gun's
 * private state.
 */
#pragma once
// A level built inline around one gun: a physics world, a null audio
// output, the main camera with the camera-kick directory and its clip
// player, the weapon rack under it with the two gun sound sources, and the
// player (input bridge, walker without a capsule so the test sets its
// state, sight controller, player controller). Guns are made inactive,
// tuned, and put up by the rack; targets are boxes in front of the eye.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/controls/camera_kick.h"
#include "game/controls/input_control.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/magzine_selection_script.h"
#include "game/menus/scope_selection_script.h"
#include "game/menus/silencer_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "game/weapons/enemy_hit_target.h"
#include "game/props/register_props.h"
#include "game/weapons/register_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/zoom_slider_enabled.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/fps/character_receiver.h"
#include "platform/fps/explosive_receiver.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/prop_receivers.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register.h"
#include "platform/render/renderer.h"
#include "platform/fps/register_fps.h"
#include "platform/ui/register.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text.h"

namespace game {

// Reads the gun's internal latches and runs its private steps for tests.
class WeaponBehaviorProbe {
 public:
  static bool canShoot(const WeaponBehavior& g) { return g.canShoot; }
  static float recoveryTime(const WeaponBehavior& g) { return g.recoveryTime; }
  static float startTime(const WeaponBehavior& g) { return g.startTime; }
  static float shotSpreadAmt(const WeaponBehavior& g) { return g.shotSpreadAmt; }
  static float muzzleFlashReduction(const WeaponBehavior& g) { return g.muzzleFlashReduction; }
  // Sets the count directly, so a test can reach a later point in a burst without firing the shots
  // before it.
  static void setBulletsJustFired(WeaponBehavior& g, int n) { g.bulletsJustFired = n; }
  static fo::Vec3 spray(WeaponBehavior& g) { return g.SprayDirection(); }
  static void kick(WeaponBehavior& g) { g.WeaponKick(); }
  // The gun finds its shot source during set-up, as makeGun doesn't assign one, so call this only
  // after the gun has been active for a frame.
  static const fo::SoundRef& shotClip(const WeaponBehavior& g) { return g.firefx->clip; }
};

namespace test {

// Used both as the frame length and as the engine's fixed step, which keeps the timings in the
// tests repeatable.
constexpr float kDt = 1.0f / 60.0f;

// An enemy as the gun sees it: region damage by the raised flag.
class FakeEnemy : public fo::Component, public EnemyHitTarget {
 public:
  float enemyHealth = 100;
  // Raised by markHitRegion and cleared by the next HealthManager call, which turns the raised
  // flag into damage.
  bool isHeadShot = false, isBodyShot = false, isArmsShot = false, isLegsShot = false;
  bool isDead = false;
  float headDamage = 100, bodyDamage = 40, armsDamage = 25, legsDamage = 30;
  fo::ObjectRef healthText;
  // Counts calls, not damage: a call with no flag raised, or on a dead enemy, still adds one.
  int healthCalls = 0;
  // Outlives the flags, so a test can still see where the last hit landed after the damage has
  // been taken.
  HitRegion lastRegion = HitRegion::Body;

  static void describe(fo::TypeBuilder<FakeEnemy>& t) { t.name("FakeEnemy"); }
  float hitHealth() const override { return enemyHealth; }
  void markHitRegion(HitRegion r) override {
    lastRegion = r;
    (r == HitRegion::Head ? isHeadShot : r == HitRegion::Arms ? isArmsShot : r == HitRegion::Legs ? isLegsShot : isBodyShot) = true;
  }
  // The gun must mark a region first, or the call takes nothing. If several flags are up, head
  // comes before arms, legs and body. With the defaults, body hits take 100 to 60, 20 and then
  // -20, which is raised to 0 and marks the enemy dead; one head hit does it at once.
  void HealthManager() override {
    ++healthCalls;
    enemyHealth -= isHeadShot ? headDamage : isArmsShot ? armsDamage : isLegsShot ? legsDamage : isBodyShot ? bodyDamage : 0;
    isHeadShot = isBodyShot = isArmsShot = isLegsShot = false;
    if (enemyHealth <= 0) {
      enemyHealth = 0;
      isDead = true;
    }
  }
  bool hitTargetDead() const override { return isDead; }
  fo::Object* healthLabel() const override { return healthText.get(); }
};

// A prop that soaks up many hits: the shots that reached it are read back
// from its hit points.
template <class Receiver>
Receiver& soak(fo::Object& o, int layer) {
  // The layer has to be one the gun's bulletMask includes, or shots pass by without touching the
  // prop.
  o.layer = layer;
  auto& r = o.addComponent<Receiver>();
  r.hitPoints = 1000;
  return r;
}
// Works on receivers prepared by soak, which start at 1000, and needs the damage of one hit. At
// 970 points and 10 a hit it gets 3 + 0.5, cut to 3; the half makes up for small float errors.
inline int hitsOf(const fo::DamageReceiver& r, float damage = 10) {
  return static_cast<int>((1000 - r.hitPoints) / damage + 0.5f);
}

// The clip has a name, a length and a wrap mode but no curves, which is enough to test what is
// playing, how far and how fast.
inline fo::ClipPtr clip(const std::string& name, float length = 1, fo::WrapMode wrap = fo::WrapMode::Clamp) {
  auto c = std::make_shared<fo::AnimClip>();
  c->name = name;
  c->length = length;
  c->wrap = wrap;
  return c;
}

inline fo::ClipPlayer& clipsOn(fo::Object& o, std::initializer_list<const char*> names) {
  auto& p = o.addComponent<fo::ClipPlayer>();
  // Off, so that a clip seen playing was started by the code under test.
  p.playAutomatically = false;
  for (const char* n : names) p.addClip(clip(n));
  return p;
}

class WeaponTest : public ::testing::Test {
 protected:
  // Must differ from layer 2, which makeGun leaves out of the bullet mask.
  static constexpr int kTargetLayer = 8;

  // The engine comes first because members are destroyed in reverse order: the physics and audio
  // systems go before the engine they work with.
  fo::Engine engine;
  fo::PhysicsSystem physics{engine};
  fo::AudioSystem audio{{.backend = fo::AudioBackendKind::Null}};

  // These pointers don't own anything; the objects belong to the engine and last as long as the
  // test.
  fo::Object* camObj = nullptr;
  fo::Camera* camera = nullptr;
  fo::ClipPlayer* cameraClips = nullptr;
  fo::Object* weapons = nullptr;
  fo::WeaponRack* rack = nullptr;
  fo::AudioSource* firefx = nullptr;
  fo::AudioSource* otherfx = nullptr;
  fo::Object* playerObj = nullptr;
  InputControl* input = nullptr;
  fo::Walker* walker = nullptr;
  fo::SightController* sight = nullptr;
  fo::PlayerController* player = nullptr;
  fo::Text* counter = nullptr;
  fo::Text* counter1 = nullptr;

  void SetUp() override {
    // A new store in memory for each test, so nothing saved by one test reaches the next or the
    // disk.
    fo::setStore(std::make_unique<fo::MemoryStore>());
    registerEverything();
    resetClassState();
    // A fixed seed makes random spread and kick come out the same on each run.
    fo::random().seed(7);
    engine.addSystem(&audio, 100);
    engine.setFixedStep(kDt);
    engine.scenes().setContentDir(FO_CONTENT_DIR);

    playerObj = &engine.createObject("Player");
    input = &playerObj->addComponent<InputControl>();
    walker = &playerObj->addComponent<fo::Walker>();
    // No capsule is added, so the walker's fields keep what a test writes into them.
    walker->mainObject = playerObj;
    sight = &playerObj->addComponent<fo::SightController>();
    player = &playerObj->addComponent<fo::PlayerController>();

    camObj = &engine.createObject("MainCamera");
    camera = &camObj->addComponent<fo::Camera>();
    cameraClips = &clipsOn(*camObj, {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol", "CameraReloadSingle",
                                     "CameraSwitch", "CameraMeleeSwingLeft", "CameraMeleeSwingRight"});
    // Child of the camera, so the guns move and turn with the view.
    weapons = &engine.createObject("Weapons", camObj);
    rack = &weapons->addComponent<fo::WeaponRack>();
    // Both sources sit on the same object and nothing but the order of adding sets them apart, so
    // keep the shot source first.
    firefx = &weapons->addComponent<fo::AudioSource>();
    otherfx = &weapons->addComponent<fo::AudioSource>();
    auto& kick = camObj->addComponent<CameraKick>();
    kick.playerObj = playerObj;
    kick.weaponObj = weapons;
    sight->gunObj = weapons;
    sight->camera = camera;

    fo::Object& hud = engine.createObject("Hud");
    counter = &engine.createObject("Counter", &hud).addComponent<fo::Text>();
    counter1 = &engine.createObject("Counter1", &hud).addComponent<fo::Text>();
  }

  void TearDown() override {
    // The audio system is a member destroyed before the engine, so it has to be taken out while
    // both still exist.
    engine.removeSystem(&audio);
    resetClassState();
  }

  // Everything the gun templates name.
  static void registerEverything() {
    // Runs again for each test in the process, so these calls must tolerate being repeated.
    fo::registerPhysicsComponents();
    fo::registerRenderComponents();
    fo::registerUiComponents();
    fo::registerAudioComponents();
    fo::registerAnimComponents();
    fo::registerFpsComponents();
    registerPropsComponents();
    registerWeaponsComponents();
  }

  static void resetClassState() {
    // These values are the plain loadout: level 0 gives a clip of 40 and silencer 0 the unsilenced
    // shot. A test that wants another loadout sets it after SetUp and before the level starts.
    MagzineSelectionScript::howManyTimesUpgraded = 0;
    SilencerSelectionScript::silencerNumber = 0;
    ScopeSelectionScript::scopeNumber = 0;
    GunsSelectionScript::isAutoFire = false;
    MainMenuShooting::modeNum = 1;
    gamecontroller::instance.reset();
    gamecontroller::total_ = 0;
    gamecontroller::isFire = false;
    gamecontroller::headShotCounter = gamecontroller::bodyShotCounter = 0;
    // The reference would otherwise still point at a gun from the previous test's engine.
    WeaponBehavior::instance.reset();
    WeaponBehavior::DieCount = 0;
    ZoomSliderEnabled::ins.reset();
    ZoomSliderEnabled::isZoomSliderOn = ZoomSliderEnabled::isSniper = false;
  }

  // A gun on the rack, inactive until the rack selects it: straight shots,
  // no view kick, clip counters wired. `tune` sets its data.
  WeaponBehavior& makeGun(const std::function<void(WeaponBehavior&)>& tune = {}, const char* name = "Gun") {
    fo::Object& g = engine.createObject(name, weapons);
    // Switched off before the component is added, so the gun's set-up waits until the object is
    // activated and sees the tuned data.
    g.setActive(false);
    // The sprint clips go on the gun and the action clips on the model below it; tests look them
    // up in the same two places.
    clipsOn(g, {"RifleSprinting", "PistolSprinting"});
    auto& gun = g.addComponent<WeaponBehavior>();
    fo::Object& model = engine.createObject("Model", &g);
    clipsOn(model, {"Fire", "Reload", "Ready", "Neutral", "MeleeSwingLeft", "MeleeSwingRight"});
    fo::Object& flash = engine.createObject("Flash", &g);
    flash.addComponent<fo::MeshRenderer>().tintColor = {1, 1, 1, 0};
    fo::Object& light = engine.createObject("Light", &g);
    light.addComponent<fo::Light>().type = fo::LightType::Point;
    fo::Object& shellPoint = engine.createObject("ShellPoint", &g);
    gun.weaponMesh = &model;
    gun.muzzleFlash = &flash;
    gun.muzzleLightObj = &light;
    gun.shellEjectPosition = &shellPoint;
    gun.leftBulletText = counter;
    gun.leftBulletText1 = counter1;
    // All bits except layer 2, so a box on layer 8 can be hit.
    gun.bulletMask = static_cast<int>(~(fo::physics::layerBit(2)));
    gun.shotSpread = 0;
    gun.kickUp = gun.kickSide = 0;
    gun.fireSnd = {"gunshot_rifle"};
    gun.silencerSounds = {{"gunshot_silenced_1"}, {"gunshot_silenced_2"}, {"gunshot_silenced_3"}};
    gun.noammoSnd = {"empty_click"};
    gun.reloadSnd = {"reload_mag"};
    gun.reloadLastSnd = {"reload_shell"};
    gun.readySnd = {"draw_weapon"};
    // Runs after the defaults, so it can replace or clear any of them, as the melee tests do with
    // muzzleFlash, and before the set-up, which may still overwrite clip counts.
    if (tune) tune(gun);
    // The position in this list is the slot number for selectWeapon; the first gun made gets 0.
    rack->weaponOrder.emplace_back(&g);
    return gun;
  }

  // Starts the level and lets it run past the first two seconds, in which
  // guns neither draw nor reload.
  void startLevel(float seconds = 2.1f) {
    // The first frame is run apart from the given time, so the default is 1 + 126 frames. It also
    // bypasses the sound count.
    engine.frame(kDt);
    run(seconds);
  }

  // Rounds to whole frames: 0.07 s gives 4.2 and runs 4, and less than half a frame runs none.
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) frame();
  }
  // One frame; counts the sounds that started on otherfx.
  void frame() {
    // Counts a change from silent to playing. A sound that starts while another is still heard on
    // the source adds nothing, and frames run straight on the engine aren't looked at.
    engine.frame(kDt);
    const bool playing = otherfx->isPlaying();
    if (playing && !otherfxWasPlaying) ++otherSounds;
    otherfxWasPlaying = playing;
  }
  float now() const { return static_cast<float>(engine.time().gameTime); }

  // A box on the target layer `distance` in front of the eye, which the
  // walker puts at its standing eye height above the player's origin.
  fo::Object& box(const char* name, float distance, fo::Vec3 size = {4, 4, 0.5f}, const char* tag = "Untagged",
                  fo::Object* parent = nullptr) {
    fo::Object& o = engine.createObject(name, parent);
    o.tag = tag;
    o.layer = kTargetLayer;
    // This is a world position. With a parent the height is left at 0, and the caller is expected
    // to place the box itself, as enemy does.
    o.transform().setPosition({0, parent ? 0 : walker->standingCamHeight, distance});
    o.addComponent<fo::BoxCollider>().size = size;
    return o;
  }

  // The collider and its tag are on a child while the enemy component is on the root, so a hit has
  // to be traced from the part up to its owner. The tag names the region.
  FakeEnemy& enemy(float distance, const char* tag = "Body") {
    fo::Object& root = engine.createObject("Soldier");
    root.transform().setPosition({0, walker->standingCamHeight, distance});
    auto& e = root.addComponent<FakeEnemy>();
    fo::Object& part = box("Part", 0, {2, 2, 0.5f}, tag, &root);
    // Replaces the world position box has just set, putting the part at the root's centre, at eye
    // height.
    part.transform().setLocalPosition({0, 0, 0});
    return e;
  }

  // Takes effect from the next frame and lasts until changed.
  void hold(bool on) { input->fireHold = on; }

  // A running total for the whole test, so sounds from an earlier draw or reload are included.
  int otherSounds = 0;
  bool otherfxWasPlaying = false;
};

}  // namespace test
}  // namespace game
