/*
 * Tests the shipped templates and scenes themselves: it validates the files, plays the demo
 * cut-scene, clicks through the hunt menu and brings the vehicles into firing range. Each test
 * registers the component types first and reads from FO_CONTENT_DIR, and each load or validation
 * error becomes a failure of its own, so one run reports them together. Objects are looked up by
 * name and path, so renaming or moving one in a scene or template means changing the path here
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/hunt/hunt_menu.h"
#include "game/hunt/register_hunt.h"
#include "game/props/register_props.h"
#include "game/setpieces/bullet_time.h"
#include "game/setpieces/register_setpieces.h"
#include "game/setpieces/vehicles.h"
#include "platform/engine/scene_link.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/register_fps.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register.h"
#include "platform/render/renderer.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/register.h"
#include "platform/ui/ui_event.h"
#include "setpieces_fixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Runs at the start of each test here, so the registrations have to stand being repeated within
// one process. When shipped files begin to use components from another module, its registration
// belongs in this list.
void registerEverythingUsed() {
  fo::registerEngineComponents();
  fo::registerPhysicsComponents();
  fo::registerRenderComponents();
  fo::registerUiComponents();
  fo::registerAudioComponents();
  fo::registerAnimComponents();
  fo::registerFpsComponents();
  registerPropsComponents();
  registerSetpiecesComponents();
  registerHuntComponents();
}

TEST(ShippedSetpieces, TemplatesAndScenesValidate) {
  registerEverythingUsed();
  const std::string content = FO_CONTENT_DIR;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(content + "/templates")) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the very start, so this keeps the
    // names that begin with either prefix.
    if (name.rfind("setpiece_", 0) != 0 && name.rfind("prop_", 0) != 0) continue;
    ++files;
    for (const fo::LoadError& e : fo::validateFile(content, entry.path().string(), true)) ADD_FAILURE() << e.text();
  }
  // Without a lower limit the test would pass having checked nothing, for instance after a change
  // of file prefix.
  EXPECT_GE(files, 10);
  for (const char* scene : {"hunt_menu", "setpieces_demo"})
    for (const fo::LoadError& e : fo::validateFile(content, content + "/scenes/" + scene + ".json", false))
      ADD_FAILURE() << e.text();
}

// The shipped cut-scene, played by its own camera clip.
TEST_F(SetpieceTest, DemoCutSceneRunsItsHooksInOrder) {
  registerEverythingUsed();
  fo::PhysicsSystem physics{engine};
  const auto errors = engine.scenes().loadSceneFileNow(std::string(FO_CONTENT_DIR) + "/scenes/setpieces_demo.json");
  for (const fo::LoadError& e : errors) ADD_FAILURE() << e.text();
  // Looked up once before the cut-scene plays, so the loop can read their active state in each
  // frame.
  fo::Object* barrelBlast = engine.findByName("BulletTime/Barrel/Explosion", true);
  fo::Object* crateBlast = engine.findByName("BulletTime/Crate/Explosion", true);
  ASSERT_TRUE(barrelBlast && crateBlast);

  frames(20);
  EXPECT_EQ(engine.timeScale(), 1) << "the camera sets the scene first";
  // Holds the lowest scale seen so far. Below, slowest < 1 means that the slow part has already
  // begun, so the full-speed frames before it cannot count as the return to normal time.
  float slowest = 1;
  bool brokeWhileSlow = false, bulletGoneAtFullSpeed = false;
  for (int i = 0; i < 400; ++i) {
    frames(1);
    slowest = std::min(slowest, engine.timeScale());
    // Both explosions must be active in the same frame while time is still slowed; one after the
    // other at full speed does not count.
    if (engine.timeScale() < 1 && barrelBlast->activeSelf() && crateBlast->activeSelf()) brokeWhileSlow = true;
    if (engine.timeScale() == 1 && slowest < 1 && !engine.findWithTag("Bullet")) bulletGoneAtFullSpeed = true;
  }
  EXPECT_FLOAT_EQ(slowest, 0.008f);
  EXPECT_TRUE(brokeWhileSlow) << "both props break during the slow part";
  EXPECT_TRUE(bulletGoneAtFullSpeed) << "the hit removes the bullet and brings time back";
  EXPECT_FLOAT_EQ(engine.time().fixedStep, 0.045f) << "the camera's switch-off ends on the normal step";
  // Unlike the lookups of the explosions, this one leaves out the second argument and so passes
  // over objects that are switched off.
  EXPECT_FALSE(engine.findByName("BulletTime/BulletCam")) << "the cut-scene camera hides itself";
  EXPECT_TRUE(engine.findByName("Stag")) << "the set pieces stand by";
}

// The shipped hunt menu, driven through its buttons' own bindings.
TEST_F(SetpieceTest, HuntMenuButtonsLeadFromTheMainPanelToAHunt) {
  registerEverythingUsed();
  // A fresh store in memory gives the test known values to start from. They are written before the
  // scene loads, so the menu sees them from its first frame.
  fo::setStore(std::make_unique<fo::MemoryStore>());
  fo::store().setInt("lionslevelopen", 2);
  fo::store().setInt("totalpoints", 8000);
  const auto errors = engine.scenes().loadSceneFileNow(std::string(FO_CONTENT_DIR) + "/scenes/hunt_menu.json");
  for (const fo::LoadError& e : errors) ADD_FAILURE() << e.text();
  frames(1);
  // Fires the button's own binding, but only if the object is on screen and the button can be
  // pressed, so each press also proves that the one before opened the right panel. The assertions
  // leave just this lambda: after a failed press the test carries on with the next. The closing
  // frame lets the result take effect before another lookup.
  auto press = [&](const char* path) {
    fo::Object* o = engine.findByName(path);
    ASSERT_TRUE(o) << path << " is not on screen";
    auto* b = o->getComponent<fo::Button>();
    ASSERT_TRUE(b && b->interactable()) << path;
    fo::fire(b->onClick, {});
    frames(1);
  };
  ASSERT_TRUE(mainmenu::Instance());
  // An opened-level value of 2 must leave Level3 usable and Level4 locked. The panel is not on
  // screen yet, hence the second argument.
  EXPECT_FALSE(engine.findByName("HuntCanvas/GunSelection/Level4", true)->getComponent<fo::Button>()->interactable());
  EXPECT_TRUE(engine.findByName("HuntCanvas/GunSelection/Level3", true)->getComponent<fo::Button>()->interactable());

  press("HuntCanvas/Main/MainPanel/Share");
  EXPECT_TRUE(engine.findByName("HuntCanvas/ShareNote")) << "the desktop share confirms on screen";
  press("HuntCanvas/Main/MainPanel/Weapons");
  press("HuntCanvas/Main/WeaponsPanel/Store");
  EXPECT_TRUE(engine.findByName("HuntCanvas/Store/SniperPage"));
  press("HuntCanvas/Store/SniperPage/Prev");
  press("HuntCanvas/Store/M4Page/Buy");
  EXPECT_EQ(fo::store().getInt("m4"), 1);
  // The purchase takes 7500 of the 8000 points.
  EXPECT_EQ(fo::store().getInt("totalpoints"), 500);
  press("HuntCanvas/Store/M4Page/Home");
  press("HuntCanvas/Main/WeaponsPanel/Back");

  press("HuntCanvas/Main/MainPanel/Hunt");
  press("HuntCanvas/GunSelection/Animals");
  press("HuntCanvas/Main/AnimalPanel/Stag");
  EXPECT_EQ(fo::store().getInt("stag"), 1);
  press("HuntCanvas/GunSelection/M4");
  EXPECT_EQ(fo::store().getInt("Gun4"), 1);
  // The level button has to set the static values that the hunt reads, here level 3 with 2
  // enemies, as well as bring up the loading screen.
  press("HuntCanvas/GunSelection/Level3");
  EXPECT_EQ(mainmenu::currentlevel, 3);
  EXPECT_EQ(mainmenu::totalEnemy_, 2);
  EXPECT_TRUE(engine.findByName("HuntCanvas/Loading"));
}

// The shipped vehicles as a player meets them in range: the tank swings its
// turret (and the barrel on it) onto him wherever its hull points, the
// helicopter's rotors keep turning while it hovers still to fire.
TEST_F(SetpieceTest, ShippedVehiclesAimTheTurretAndSpinTheRotorsWhileFiring) {
  registerEverythingUsed();
  fo::Object& player = make("Player");
  auto& hp = player.addComponent<fo::PlayerController>();
  hp.hitPoints = hp.maximumHitPoints = 1000;
  // Creates a vehicle from a shipped template and gives it the player, whom a template cannot
  // name. The result is null if the object carries neither vehicle component.
  auto arm = [&](const char* templ, fo::Vec3 at, float yaw) -> ArmedVehicle* {
    fo::Object* o = engine.instantiate(*engine.scenes().findTemplate(templ, nullptr), at,
                                       fo::math::fromEuler({0, yaw, 0}));
    // Casting a null pointer keeps it null, so an object without a tank component goes on to the
    // helicopter lookup.
    auto* v = o ? static_cast<ArmedVehicle*>(o->getComponent<TankCOntroller>()) : nullptr;
    if (o && !v) v = o->getComponent<HelicopterController>();
    if (v) {
      v->player = {&player};
      v->playerDamage = &hp;
    }
    return v;
  };
  struct Case {
    fo::Vec3 at;
    float yaw;
  };
  // The distances are 20, about 14.4 and about 15.3, all inside the 34 at which a tank fires in
  // the animals test, with the hull turned a different way each time.
  for (const Case& c : {Case{{0, 0, 20}, 0}, Case{{12, 0, 8}, 130}, Case{{-15, 0, -3}, -40}}) {
    SCOPED_TRACE(c.yaw);
    ArmedVehicle* tank = arm("setpiece_tank", c.at, c.yaw);
    ASSERT_TRUE(tank);
    fo::Object* barrel = engine.findByName("Tank/Turret/Barrel");
    ASSERT_TRUE(barrel);
    frames(2);
    fo::Vec3 aim = barrel->transform().forward();
    fo::Vec3 toPlayer = player.transform().position() - barrel->transform().position();
    // Dropping the height compares just the swing around the vertical axis, whatever the barrel's
    // own height or tilt.
    aim.y = toPlayer.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(aim), glm::normalize(toPlayer)), 0.999f);
    engine.destroy(&tank->object());
    // The old tank has to be gone before the next case, which finds its barrel by the same path.
    frames(1);
  }

  // Exactly 17 from the player, the square root of 64 + 225.
  ArmedVehicle* heli = arm("setpiece_helicopter", {0, 8, 15}, 0);
  ASSERT_TRUE(heli);
  fo::Object* rotor = engine.findByName("Helicopter/Body/Rotor");
  fo::Object* tailRotor = engine.findByName("Helicopter/Body/Tail/TailRotor");
  ASSERT_TRUE(rotor && tailRotor);
  frames(2);
  ASSERT_TRUE(heli->muzzle->activeSelf()) << "in range, firing";
  const fo::Quat mainBefore = rotor->transform().localRotation(), tailBefore = tailRotor->transform().localRotation();
  frames(3);
  // Compares two poses only, so a rotor that made whole turns in these three frames would seem to
  // stand still; keep that in mind when changing its speed or the frame count.
  EXPECT_GT(fo::math::angleBetween(mainBefore, rotor->transform().localRotation()), 10);
  EXPECT_GT(fo::math::angleBetween(tailBefore, tailRotor->transform().localRotation()), 10);
}

}  // namespace
}  // namespace game::test
