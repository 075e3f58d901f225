/*
 * Loads the controls test scene into the whole platform stack without a window and checks that
 * keys, mouse and touches move the player and that the HUD answers. SceneFixture loads the scene
 * and lets the player settle; a test then queues device events for coming frame numbers and runs
 * frames so that they arrive. Events have to be queued before their frame runs, which is why they
 * are placed at frame() + 1 or later. While frames run, the fixture also checks the player's feet
 * against the terrain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/platform_stack.h"
#include "game/controls/button_customisation.h"
#include "game/controls/running_movement_fps.h"
#include "game/enemies/shot_indicator.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/walker.h"
#include "platform/input/scripted_input.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace game::test {
namespace {

fo::app::Options headless() {
  fo::app::Options o;
  o.headless = true;
  o.contentDir = FO_CONTENT_DIR;
  // Saves go to the temporary directory, away from any real ones.
  o.saveDir = ::testing::TempDir() + "/controls-scene";
  return o;
}

// The shipped controls test scene, headless, driven by scripted devices.
struct SceneFixture {
  // Declared before script, which is built from this stack's engine and input.
  fo::app::PlatformStack stack{headless()};
  fo::ScriptedInput script{stack.engine, stack.input};
  std::vector<fo::LoadError> errors;
  fo::Object* body = nullptr;
  fo::Object* player = nullptr;
  fo::Walker* walker = nullptr;
  fo::Terrain* ground = nullptr;

  SceneFixture() {
    fo::app::registerAllComponents();
    // Reset before the scene loads, or a test that swapped the layout would hand the mirrored set
    // to the next one in the same process.
    ButtonCustomisation::isLeftSide = true;  // both last for the process
    RunningMovementFPS::isRunning = false;
    errors = stack.engine.scenes().loadSceneFileNow(std::string(FO_CONTENT_DIR) + "/scenes/controls_test.json");
    // A failed lookup leaves a null pointer, and seconds() then skips its ground check, so tests
    // assert body before using it.
    body = stack.engine.findByName("PlayerBody");
    player = stack.engine.findByName("Player");
    walker = player ? player->getComponent<fo::Walker>() : nullptr;
    if (fo::Object* g = stack.engine.findByName("Ground")) ground = g->getComponent<fo::Terrain>();
    seconds(1);  // lands and settles
  }
  static constexpr float kDt = 1.0f / 60.0f;
  uint64_t frame() const { return stack.engine.time().frameCount; }
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) {
      stack.engine.frame(kDt);
      // Whatever the input, the capsule stays on the ground.
      if (body && ground) {
        // A failed ASSERT returns from seconds() alone: the remaining frames are skipped, but the
        // calling test goes on.
        ASSERT_GT(feet(), ground->worldHeightAt(at()) - 0.05f) << "at frame " << frame();
      }
    }
  }
  fo::Vec3 at() const { return body->transform().position(); }
  // The body's position is the capsule's middle, 0.9 m above the feet when standing. Crouching
  // shrinks the height from 1.8 to 1.1, so the offset becomes 0.55; without it a crouched player
  // would seem sunk into the ground.
  float feet() const { return at().y - 0.9f * (walker && walker->crouched ? 1.1f / 1.8f : 1.0f); }
  // Holds `keys` for `s` seconds from the next frame.
  void hold(std::vector<std::string> keys, float s) {
    for (const std::string& k : keys) script.atFrame(frame() + 1, fo::ScriptedInput::keyDown(k));
    for (const std::string& k : keys)
      script.atFrame(frame() + 1 + static_cast<uint64_t>(s / kDt), fo::ScriptedInput::keyUp(k));
    // The extra 0.1 s lets the releases arrive before this returns: holding for 1 s puts key-up 60
    // frames after key-down and runs 66 frames.
    seconds(s + 0.1f);
  }
  // How far the capsule rises above where it stands over the next half second.
  float rise() {
    // Read before any frame runs, so the caller must queue the jump first and have the player
    // standing. The peak is then sampled frame by frame, since the player may have landed again by
    // the end.
    const float from = at().y;
    float top = from;
    for (int i = 0; i < 30; ++i) {
      seconds(kDt);
      top = std::max(top, at().y);
    }
    return top - from;
  }
  fo::Object& find(const char* path) const {
    fo::Object* o = stack.engine.findByName(path, true);
    // Throwing makes gtest fail the test with the missing path named, where a null pointer would
    // crash it.
    if (!o) throw std::runtime_error(std::string("no ") + path + " in the scene");
    return *o;
  }
  bool shown(const char* path) const { return find(path).activeInHierarchy(); }
  fo::Vec2 centreOf(const char* path) const { return find(path).getComponent<fo::UiRect>()->rect().center(); }
};

TEST(ControlsScene, LoadsCleanWithThePlayerStandingAndLayoutAShown) {
  SceneFixture f;
  for (const fo::LoadError& e : f.errors) ADD_FAILURE() << e.text();
  ASSERT_TRUE(f.body && f.walker && f.ground);
  EXPECT_TRUE(f.walker->grounded);
  EXPECT_NEAR(f.feet(), f.ground->worldHeightAt(f.at()), 0.1f);
  EXPECT_TRUE(f.shown("Player/TouchControls/A/Fire"));
  EXPECT_FALSE(f.shown("Player/TouchControls/B/Fire"));
}

// The ranges of the three gaits do not overlap, so a sprint that falls back to walking, or a
// crouch that is ignored, fails. They include the short slide to a stop after the keys are
// released.
struct GaitCase {
  const char* what;
  std::vector<std::string> keys;  // held together for a second
  float minForward, maxForward;   // metres along +z
};
class KeyboardGaits : public ::testing::TestWithParam<GaitCase> {};

TEST_P(KeyboardGaits, MoveThePlayerForward) {
  SceneFixture f;
  ASSERT_TRUE(f.body);
  const fo::Vec3 start = f.at();
  f.hold(GetParam().keys, 1);
  const fo::Vec3 moved = f.at() - start;
  EXPECT_GT(moved.z, GetParam().minForward);
  EXPECT_LT(moved.z, GetParam().maxForward);
  EXPECT_NEAR(moved.x, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardGaits,
                         ::testing::Values(GaitCase{"Walk", {"w"}, 3, 4.3f},
                                           GaitCase{"Sprint", {"w", "left shift"}, 5.5f, 7.3f},
                                           GaitCase{"Crouched", {"c", "w"}, 1.3f, 2.2f}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST(ControlsScene, KeyboardJumpsAndLeansAndTheMouseLooks) {
  SceneFixture f;
  ASSERT_TRUE(f.body);
  // Only queued here; rise() runs the frames in which the key goes down and up.
  f.script.atFrame(f.frame() + 1, fo::ScriptedInput::keyDown("space"));
  f.script.atFrame(f.frame() + 3, fo::ScriptedInput::keyUp("space"));
  EXPECT_GT(f.rise(), 0.4f);
  f.seconds(1);
  EXPECT_TRUE(f.walker->grounded);

  f.hold({"q"}, 0.1f);
  f.seconds(0.5f);
  EXPECT_LT(f.walker->leanOffset, -0.3f) << "Q leans left and stays leaning";
  // The player is still leaning left, so the offset has to cross zero before it reaches the right
  // side.
  f.hold({"e"}, 0.1f);
  f.seconds(0.7f);
  EXPECT_GT(f.walker->leanOffset, 0.3f);

  // Mouse motion turns the view: right and up.
  fo::LookController& look = *f.player->getComponent<fo::LookController>();
  // A copy of the angles, since look is a reference and changes as the frames run. The mouse moves
  // by (60, -40), and negative y is up.
  const fo::Vec2 view{look.yaw, look.pitch};
  f.script.atFrame(f.frame() + 1, fo::ScriptedInput::mouseMove({700, 300}, {60, -40}));
  f.seconds(0.1f);
  EXPECT_GT(look.yaw, view.x + 3);
  EXPECT_LT(look.pitch, view.y - 2) << "a smaller pitch looks higher";
}

TEST(ControlsScene, OnScreenStickButtonsAndLookFieldDriveThePlayer) {
  SceneFixture f;
  ASSERT_TRUE(f.body);
  // A thumb pushes the stick up for a second.
  const fo::Vec2 stick = f.centreOf("Player/TouchControls/A/Joystick");
  const fo::Vec3 start = f.at();
  const uint64_t t0 = f.frame() + 1;
  f.script.atFrame(t0, fo::ScriptedInput::touchDown(7, stick));
  // The touch lands on the stick's centre and then moves, since the push is the offset from there.
  // Screen y grows downward, so -120 pushes forward.
  f.script.atFrame(t0 + 1, fo::ScriptedInput::touchMove(7, stick + fo::Vec2{0, -120}));
  f.script.atFrame(t0 + 60, fo::ScriptedInput::touchUp(7, stick + fo::Vec2{0, -120}));
  f.seconds(1.1f);
  EXPECT_GT(f.at().z - start.z, 2.5f);
  // The finger lifted at t0 + 60, inside the 1.1 s already run, so what is measured from here is
  // the coasting.
  const fo::Vec3 stopped = f.at();
  f.seconds(0.5f);
  EXPECT_LT(glm::distance(f.at(), stopped), 0.3f) << "letting go stops the player";

  // The jump button, tapped by a finger (a mouse puts the on-screen
  // controls away: they are there for touch alone).
  const fo::Vec2 jump = f.centreOf("Player/TouchControls/A/Jump");
  f.script.atFrame(f.frame() + 1, fo::ScriptedInput::touchDown(6, jump));
  f.script.atFrame(f.frame() + 4, fo::ScriptedInput::touchUp(6, jump));
  EXPECT_GT(f.rise(), 0.4f);
  f.seconds(1);

  // The crouch button, by touch: a tap toggles crouching.
  const fo::Vec2 crouch = f.centreOf("Player/TouchControls/A/Crouch");
  f.script.atFrame(f.frame() + 1, fo::ScriptedInput::touchDown(3, crouch));
  f.script.atFrame(f.frame() + 5, fo::ScriptedInput::touchUp(3, crouch));
  // The finger is up well before this ends, so a crouch that lasted only while touched would be
  // gone by the check.
  f.seconds(0.3f);
  EXPECT_TRUE(f.walker->crouched);

  // A drag to the right on empty screen turns the view right.
  fo::LookController& look = *f.player->getComponent<fo::LookController>();
  const float yaw = look.yaw;
  const fo::Vec2 open{640, 300};
  const uint64_t d0 = f.frame() + 1;
  f.script.atFrame(d0, fo::ScriptedInput::touchDown(4, open));
  // The drag is spread over ten frames of 10 units, 100 in all, as a finger would move, instead of
  // one jump.
  for (int i = 1; i <= 10; ++i)
    f.script.atFrame(d0 + static_cast<uint64_t>(i), fo::ScriptedInput::touchMove(4, open + fo::Vec2{10.0f * i, 0}));
  f.script.atFrame(d0 + 11, fo::ScriptedInput::touchUp(4, open + fo::Vec2{100, 0}));
  f.seconds(0.3f);
  EXPECT_GT(look.yaw - yaw, 5);
}

TEST(ControlsScene, TheLayoutButtonSwapsToTheMirroredSet) {
  SceneFixture f;
  ASSERT_TRUE(f.body);
  // Looked up in set A, the one in use at the start; after the tap the controls have to be found
  // under B.
  const fo::Vec2 layout = f.centreOf("Player/TouchControls/A/TopBar/Layout");
  f.script.atFrame(f.frame() + 1, fo::ScriptedInput::touchDown(2, layout));
  f.script.atFrame(f.frame() + 3, fo::ScriptedInput::touchUp(2, layout));
  f.seconds(0.2f);
  EXPECT_FALSE(f.shown("Player/TouchControls/A/Joystick"));
  ASSERT_TRUE(f.shown("Player/TouchControls/B/Joystick"));
  EXPECT_GT(f.centreOf("Player/TouchControls/B/Joystick").x, 640) << "the stick moved to the right";

  // The stick of the mirrored set moves the player too.
  const fo::Vec2 stick = f.centreOf("Player/TouchControls/B/Joystick");
  const fo::Vec3 start = f.at();
  f.script.atFrame(f.frame() + 1, fo::ScriptedInput::touchDown(5, stick));
  f.script.atFrame(f.frame() + 2, fo::ScriptedInput::touchMove(5, stick + fo::Vec2{120, 0}));
  f.script.atFrame(f.frame() + 60, fo::ScriptedInput::touchUp(5, stick + fo::Vec2{120, 0}));
  f.seconds(1.1f);
  EXPECT_GT(f.at().x - start.x, 2.5f) << "pushed right, it strafes right";
}

TEST(ControlsScene, AMineUnderfootHurtsThePlayerAndTheHudShowsIt) {
  SceneFixture f;
  ASSERT_TRUE(f.body);
  f.hold({"s", "a"}, 3.5f);  // back and left, onto the mine at (-6, -6)
  const auto& player = *f.player->getComponent<fo::PlayerController>();
  // Bounds on both sides: the mine must cost the player something noticeable without coming near
  // to killing him.
  EXPECT_LT(player.hitPoints, 90);
  EXPECT_GT(player.hitPoints, 50);
  // One more frame, so the HUD text has caught up with the hit points it is compared with. They
  // are rounded as displayed: 72.4 reads "72".
  f.seconds(SceneFixture::kDt);
  EXPECT_EQ(f.find("Player/TouchControls/Health/Value").getComponent<fo::Text>()->text(),
            std::to_string(static_cast<int>(std::lround(player.hitPoints))));
  EXPECT_TRUE(f.shown("Player/TouchControls/HitArrow")) << "pointing at the mine";
}

TEST(ControlsScene, ASoldiersShotTurnsTheHudArrowTowardHim) {
  SceneFixture f;
  ASSERT_TRUE(f.body);
  fo::Object& soldier = f.stack.engine.createObject("Soldier");
  // The player has not turned since loading and faces +z, so -x is his left and the arrow should
  // read -90.
  soldier.transform().setLocalPosition(f.player->transform().position() + fo::Vec3{-20, 0, 0});  // on the left
  ShotIndicator* hud = ShotIndicator::in(f.stack.engine);  // where a firing soldier looks
  ASSERT_TRUE(hud) << "the player rig's HUD answers the soldiers";
  hud->showIndicator(soldier);
  EXPECT_TRUE(f.shown("Player/TouchControls/HitArrow"));
  EXPECT_NEAR(f.find("Player/TouchControls").getComponent<fo::DamageIndicator>()->angle, -90, 0.5f);
}

TEST(ControlsScene, ALongSprintOverTheHillsStaysOnTheTerrain) {
  SceneFixture f;
  ASSERT_TRUE(f.body);
  f.hold({"w", "d", "left shift"}, 8);  // seconds() checks the feet every frame
  // Sprinting covers at least 5.5 m in a second on the flat, so about 44 m in 8 s; 35 leaves room
  // for the slopes.
  EXPECT_GT(glm::length(f.at()), 35) << "it left the flat middle for the hills";
}

}  // namespace
}  // namespace game::test
