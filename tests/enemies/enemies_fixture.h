/*
 * Gives the enemy tests a small running level without loading a shipped one. For each test, SetUp
 * clears the static game state, registers the component types and builds the navigation mesh; the
 * test then adds a level, a player and soldiers through the helper methods and moves time on with
 * run(). Damage goes in through shoot(), which acts at once, while movement, firing and timed
 * removal need frames. The level controller's state and the roster are statics shared by all tests
 * in the process, so they are reset both before and after a test.
 */
#pragma once
// A level built inline: a physics world and a navigation mesh on a flat
// 120 m field, a bare level controller, the player (tagged "Player", with a
// capsule, a player controller and the "LookAtPoint"), and soldiers or
// zombies made on demand with the parts their components use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/enemies_manager.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/my_enemy.h"
#include "game/enemies/register_enemies.h"
#include "game/enemies/skeleton_controll.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "game/weapons/register_weapons.h"
#include "nav/nav_fixtures.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/register_fps.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/register.h"

namespace game::test {

// Used as the frame length and as the engine's fixed step, so game time and physics advance at the
// same rate.
constexpr float kFrame = 1.0f / 60.0f;

// Statics outlive the engine of a single test. Without this reset a kill count, a won level or a
// stored value would carry over into the next test; the new MemoryStore also keeps saves off the
// disk.
inline void resetLevelState() {
  fo::setStore(std::make_unique<fo::MemoryStore>());
  MainMenuShooting::modeNum = 1;
  MainMenuShooting::totalEnemiesInLevel = 0;
  LevelSelectionShooting::levelNumber = 1;
  gamecontroller::instance.reset();
  gamecontroller::total_ = gamecontroller::currentEnemyInLevel = 0;
  gamecontroller::isNext = false;
  EnemiesManager::ins.reset();
  EnemyAI::instance.reset();
  EnemyAI::allcome = false;
  MyEnemy::instance.reset();
}

// SetUp calls this for each test, so the register functions are run repeatedly within one process
// and must tolerate that.
inline void registerEverything() {
  fo::registerTerrainComponents();
  fo::registerPhysicsComponents();
  fo::registerNavComponents();
  fo::registerRenderComponents();
  fo::registerUiComponents();
  fo::registerAudioComponents();
  fo::registerAnimComponents();
  fo::registerFpsComponents();
  registerEnemiesComponents();
  registerWeaponsComponents();  // the death drops carry the pickup component
}

// The clip has a name and a wrap mode but no curves. That is enough to see which animation was
// chosen, and looping keeps it from ending by itself during a long run.
inline fo::ClipPtr loopClip(const std::string& name) {
  auto c = std::make_shared<fo::AnimClip>();
  c->name = name;
  c->wrap = fo::WrapMode::Loop;
  return c;
}

// Hand-built soldier parts the tests look at.
struct Soldier {
  // These pointers own nothing: the engine owns the objects. They dangle once the soldier's root
  // is removed, so a test that outlives the body holds an ObjectRef instead.
  EnemyAIManager* ai = nullptr;
  fo::NavAgent* agent = nullptr;
  fo::ClipPlayer* clips = nullptr;
  fo::ParticleSystem* flash = nullptr;
  fo::Slider* bar = nullptr;
  fo::Text* label = nullptr;
  fo::RigidBody* bone = nullptr;  // one ragdoll bone
  fo::Collider* ragdollOnly = nullptr;  // a collider off until death
  fo::Object* gun = nullptr;
  fo::Object& object() const { return ai->object(); }
  bool playing(const char* clip) const { return clips->isPlaying(clip); }
};

// Copied by soldier() into the AI's isPatrol, isStanding and isCanShoot. A flag left out of the
// initialiser is false, so {.standing = true} gives a soldier that neither patrols nor may shoot.
struct SoldierKind {
  bool patrol = false, standing = false, canShoot = false;
};

class EnemiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLevelState();
    registerEverything();
    engine.setFixedStep(kFrame);
    engine.scenes().setContentDir(std::string(FO_SOURCE_DIR) + "/content");
    nav.buildOptions.cacheDir.clear();
    nav.buildOptions.threads = 2;
    // The argument is half the side, so 60 gives the 120 m field. The source ignores the engine's
    // objects, so crates and rocks a test adds do not change the mesh. It has to be set before
    // rebuild().
    nav.geometrySource = [](fo::Engine&) { return fo::test::field(60); };
    nav.rebuild();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a mesh.
    ASSERT_NE(nav.mesh(), nullptr);
  }
  // Runs before the fixture's members are destroyed, so the static instances are let go while the
  // engine still exists.
  void TearDown() override { resetLevelState(); }

  // Adding 0.5 rounds to the nearest frame: 0.3 s gives 18.5, cut to 18 frames. Without it a
  // quotient just under 18 would lose a frame.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
  }

  // The statics are written before the component is made, because its start reads them during the
  // frame at the end. The returned controller is therefore already started, with its counts filled
  // in.
  gamecontroller& level(int number, int mode, int enemies) {
    LevelSelectionShooting::levelNumber = number;
    MainMenuShooting::modeNum = mode;
    MainMenuShooting::totalEnemiesInLevel = enemies;
    fo::Object& root = engine.createObject("Level");
    gamecontroller& c = root.addComponent<gamecontroller>();
    c.animForLevelNumber = &engine.createObject("LevelIntro", &root).addComponent<fo::Animator>();
    engine.frame(kFrame);  // its start sets the counts and the instance
    return c;
  }

  // The capsule's centre is half its height above the root, so it reaches from the ground at 0 to
  // 1.8 m and `at` is where the feet stand.
  fo::PlayerController& player(fo::Vec3 at) {
    fo::Object& p = engine.createObject("Player");
    p.tag = "Player";
    p.transform().setPosition(at);
    auto& capsule = p.addComponent<fo::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    fo::Object& look = engine.createObject("LookAtPoint", &p);
    // At the feet: a soldier turning its root to it keeps its sight ray level.
    look.transform().setLocalPosition({0, 0.2f, 0});
    playerObject = &p;
    return p.addComponent<fo::PlayerController>();
  }
  // Jumps straight there with no walking or collision. Needs player() first, as playerObject is
  // null until then.
  void movePlayer(fo::Vec3 to) { playerObject->transform().setPosition(to); }

  fo::Object& marker(const char* name, fo::Vec3 at, const char* tag = "Untagged") {
    fo::Object& o = engine.createObject(name);
    o.tag = tag;
    o.transform().setPosition(at);
    return o;
  }

  // Four waypoints round `centre`, 15 m out, named "<prefix>0" .. "<prefix>3".
  std::vector<std::string> waypoints(fo::Vec3 centre, const std::string& prefix = "Way") {
    // The order is +x, +z, -x, -z. Round the origin, "Way0" is at (15, 0, 0) and "Way1" at (0, 0,
    // 15). Names are returned because the AI takes its patrol points as strings.
    const fo::Vec3 offsets[4] = {{15, 0, 0}, {0, 0, 15}, {-15, 0, 0}, {0, 0, -15}};
    std::vector<std::string> names;
    for (int k = 0; k < 4; ++k) {
      names.push_back(prefix + std::to_string(k));
      marker(names.back().c_str(), centre + offsets[k]);
    }
    return names;
  }

  // A soldier at `at` facing +z: agent, clip player, sight origin, muzzle,
  // health label and bar, a gun, a ragdoll bone with a hit collider.
  Soldier soldier(fo::Vec3 at, SoldierKind kind, std::vector<std::string> points = {}) {
    // Holds back the create and enable callbacks while the parts are added, so the AI does not
    // wake up before its agent, clips, muzzle and templates are set.
    engine.scenes().holdCallbacks();
    fo::Object& root = engine.createObject("Soldier");
    root.transform().setPosition(at);
    Soldier s;
    s.agent = &root.addComponent<fo::NavAgent>();
    s.agent->updateRotation = false;  // the sight ray stays where the test points it
    s.clips = &root.addComponent<fo::ClipPlayer>();
    for (const char* n : {"idle", "Walk", "Run", "fire", "death"}) s.clips->clips.push_back({loopClip(n)});
    fo::Object& eye = engine.createObject("PointOut", &root);
    // Placed 0.6 m ahead of the root, clear of the 0.3 m deep body box, so the sight ray does not
    // begin inside the soldier's own collider.
    eye.transform().setLocalPosition({0, 1.5f, 0.6f});
    fo::Object& muzzle = engine.createObject("Muzzle", &root);
    s.flash = &muzzle.addComponent<fo::ParticleSystem>();
    // Stays off until something plays it, so isPlaying() tells a test about the AI's or its own
    // calls.
    s.flash->playOnEnable = false;
    fo::Object& label = engine.createObject("HealthText", &root);
    s.label = &label.addComponent<fo::Text>();
    fo::Object& bar = engine.createObject("HealthBar", &root);
    s.bar = &bar.addComponent<fo::Slider>();
    s.bar->value = 1;
    s.gun = &engine.createObject("Gun", &root);
    fo::Object& body = engine.createObject("Body", &root);
    body.tag = "Body";
    body.transform().setLocalPosition({0, 1, 0});
    body.addComponent<fo::BoxCollider>().size = {0.5f, 0.8f, 0.3f};
    s.bone = &body.addComponent<fo::RigidBody>();
    // Held kinematic while alive; death is expected to clear this and to enable the limb's
    // collider, which starts switched off.
    s.bone->isKinematic = true;
    fo::Object& limb = engine.createObject("Limb", &body);
    s.ragdollOnly = &limb.addComponent<fo::SphereCollider>();
    s.ragdollOnly->setEnabled(false);

    EnemyAIManager& ai = root.addComponent<EnemyAIManager>();
    ai.agent = s.agent;
    ai.animation = s.clips;
    ai.isPatrol = kind.patrol;
    ai.isStanding = kind.standing;
    ai.isCanShoot = kind.canShoot;
    ai.movementStringPoint = std::move(points);
    ai.pointOut = &eye;
    ai.muzzle = &muzzle;
    ai.shootPoint = &muzzle;
    ai.healthText = s.label;
    ai.healthSlider = s.bar;
    ai.gun = s.gun;
    ai.bullets = findTemplate("enemy_bullet");
    // dropNumber() counts these kinds in the order gold, cash, gun, health, ammo, starting from 0.
    ai.instantiateGold = findTemplate("drop_gold");
    ai.instantiateCash = findTemplate("drop_cash");
    ai.instantiateGun = findTemplate("drop_gun");
    ai.instantiateHealth = findTemplate("drop_health");
    ai.instantiateBullets = findTemplate("drop_ammo");
    s.ai = &ai;
    engine.scenes().releaseCallbacks();
    // Now that the fields are set, the delayed callbacks are run for the whole soldier.
    engine.runCreateAndEnable(root);
    return s;
  }

  // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. A
  // missing template fails the test with the loader's message, but the empty reference is still
  // returned.
  fo::TemplateRef findTemplate(const std::string& name) {
    std::string error;
    fo::TemplateRef t{engine.scenes().findTemplate(name, &error)};
    EXPECT_TRUE(t) << error;
    return t;
  }

  // Looks at root objects alone, so something parented to another object is not counted. Objects
  // already marked destroyed are skipped, as they can still be in the list.
  size_t countNamed(std::string_view name) const {
    size_t n = 0;
    for (fo::Object* r : engine.roots())
      if (r->name() == name && !r->destroyed()) ++n;
    return n;
  }

  // Declared before the two systems, which take it by reference, so it is built first and
  // destroyed last.
  fo::Engine engine;
  fo::PhysicsSystem physics{engine};
  fo::NavSystem nav{engine};
  fo::Object* playerObject = nullptr;
};

// The gun's side of the hit contract: one region flag, then HealthManager
// while hit points remain.
enum class Region { Head, Body, Arms, Legs };

// Sets all four flags, so a flag from an earlier hit cannot add to this one. The damage is done
// when the call returns, with no frame needed. A soldier without hit points is left alone.
inline void shoot(EnemyAIManager& s, Region r) {
  if (s.enemyHealth <= 0) return;
  s.isHeadShot = r == Region::Head;
  s.isBodyShot = r == Region::Body;
  s.isArmsShot = r == Region::Arms;
  s.isLegsShot = r == Region::Legs;
  s.HealthManager();
}

}  // namespace game::test
