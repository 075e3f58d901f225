// A pad in a shipped level, through scripted pad events: the look stick
// turns at a rate of real time, whatever the frame rate, and the move stick
// is analog.
#include <cmath>

#include "e2e/game_fixture.h"
#include "game/controls/input_control.h"
#include "platform/fps/look_controller.h"
#include "game/menus/player_settings.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/text.h"

namespace game::test {
namespace {

using fo::ScriptedInput;

// Holds `axis` at `value` for one second of frames of `dt` and returns the
// player's position and view afterwards, less those before.
struct Moved {
  // Yaw and pitch keep their sign, so they show which way the view turned; metres is a length over
  // the ground and does not.
  float yaw = 0, pitch = 0, metres = 0;
};

// Each call builds its own game, so each hold starts from a fresh level. A missing player or look
// controller records a failure and returns zeros, because gtest's ASSERT macros cannot be used in
// a function that returns a value.
Moved holdStick(float dt, const char* axis, float value) {
  Game g;
  g.start(1, 1);
  fo::Object* player = g.engine().findByName("Player");
  auto* look = player ? player->getComponent<fo::LookController>() : nullptr;
  if (!look) {
    ADD_FAILURE() << "the level has no player with a look controller";
    return {};
  }
  const float yaw0 = look->yaw, pitch0 = look->pitch;
  const fo::Vec3 at0 = player->transform().position();
  ScriptedInput pad(g.engine(), g.stack->input);
  const uint64_t first = g.engine().time().frameCount + 1;
  // The division may land just below a whole number, and a plain cast would then drop a frame.
  // Rounded, steps of 1/30, 1/60 and 1/240 give 30, 60 and 240 frames.
  const int frames = static_cast<int>(std::lround(1.0f / dt));
  pad.atFrame(first, ScriptedInput::padAxis(axis, value));
  // The release comes on the frame after the last held one, and the loop runs to i == frames to
  // reach it: at 60 a second, 60 frames are held and the 61st lets go.
  pad.atFrame(first + frames, ScriptedInput::padAxis(axis, 0));
  for (int i = 0; i <= frames; ++i) g.engine().frame(dt);
  const fo::Vec3 d = player->transform().position() - at0;
  return {look->yaw - yaw0, look->pitch - pitch0, std::hypot(d.x, d.z)};
}

TEST(PadPlay, TheSameHoldOfTheLookStickTurnsTheSameAngleAtAnyFrameRate) {
  const Moved at60 = holdStick(1.0f / 60, "rightx", 0.8f);
  // Fatal because the tolerance below is a share of this angle: with no turn at all, zero would
  // match zero at each rate.
  ASSERT_GT(at60.yaw, 20) << "a firm push turns the view a good way in a second";
  for (float fps : {30.0f, 240.0f}) {
    const Moved m = holdStick(1.0f / fps, "rightx", 0.8f);
    // A turn of fixed size per frame would give half the angle at 30 and four times as much at
    // 240. One held frame too many at 30 adds about 3.3%, which is also outside the 2%.
    EXPECT_NEAR(m.yaw, at60.yaw, at60.yaw * 0.02f) << fps << " frames a second";
  }
  const Moved up = holdStick(1.0f / 60, "righty", -0.8f);
  EXPECT_LT(up.pitch, -5) << "pushing the stick up looks up (a smaller pitch)";
}

TEST(PadPlay, TheMoveStickWalksFasterTheFurtherItIsPushed) {
  const float light = holdStick(1.0f / 60, "lefty", -0.4f).metres;
  const float half = holdStick(1.0f / 60, "lefty", -0.6f).metres;
  const float full = holdStick(1.0f / 60, "lefty", -1.0f).metres;
  EXPECT_GT(light, 0.2f) << "a light push past the dead zone walks";
  // Each push must gain 30% on the one before, so full covers over 1.69 times light. A stick read
  // as plain on or off would give equal distances and fail.
  EXPECT_GT(half, light * 1.3f);
  EXPECT_GT(full, half * 1.3f);
  EXPECT_NEAR(holdStick(1.0f / 60, "leftx", 0.1f).metres, 0, 0.01f) << "inside the dead zone nothing moves";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

fo::InputEvent padEvent(fo::InputEventKind kind) { return {kind, "Test Pad"}; }

TEST(PadPlay, APadComingIsAnnouncedAndOneLostMidLevelPausesIt) {
  Game g;
  g.start(1, 1);
  ScriptedInput pad(g.engine(), g.stack->input);
  // Looks the notice up afresh on each call. A missing object gives its own text, so the empty
  // string expected later means a notice that exists and has been cleared.
  auto noticeText = [&] {
    fo::Object* o = g.engine().findByName("Player/TouchControls/PadNotice");
    return o ? o->getComponent<fo::Text>()->text() : "(no notice)";
  };
  pad.atFrame(g.engine().time().frameCount + 1, padEvent(fo::InputEventKind::GamepadConnected));
  g.seconds(0.1f);
  EXPECT_EQ(noticeText(), "Pad connected: Test Pad");
  EXPECT_EQ(g.engine().timeScale(), 1);
  g.seconds(3.5f);
  EXPECT_EQ(noticeText(), "") << "the notice goes after a few seconds";

  pad.atFrame(g.engine().time().frameCount + 1, padEvent(fo::InputEventKind::GamepadDisconnected));
  g.seconds(0.1f);
  EXPECT_EQ(noticeText(), "Pad disconnected: Test Pad");
  EXPECT_EQ(g.engine().timeScale(), 0);
  fo::Object* panel = g.engine().findByName("LevelHUD/HUDCanvas/Pause");
  EXPECT_TRUE(panel && panel->activeInHierarchy());
}

TEST(PadPlay, ThePadRumblesOnEachShotWhileItIsInUseAndRumbleIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "rumble on" : "rumble off");
    Game g;
    PlayerSettings::current().rumble = on;
    g.start(1, 1);
    ScriptedInput pad(g.engine(), g.stack->input);
    // The counter is a running total, so only the difference across the trigger pull is judged.
    const int before = g.stack->input.rumblesAsked();
    pad.atFrame(g.engine().time().frameCount + 1, ScriptedInput::padAxis("righttrigger", 1));
    g.seconds(1);
    pad.atFrame(g.engine().time().frameCount + 1, ScriptedInput::padAxis("righttrigger", 0));
    g.seconds(0.1f);
    const int asked = g.stack->input.rumblesAsked() - before;
    // At least two, so a single rumble on the first pull would not pass.
    if (on) EXPECT_GE(asked, 2) << "a second of the trigger fires several shots";
    else EXPECT_EQ(asked, 0);
    // The settings are reached through a static call, not through this game, so the off round must
    // not leave rumble off for later tests. The checks above are non-fatal, so this runs even when
    // one fails.
    PlayerSettings::current().rumble = true;
  }
}

}  // namespace
}  // namespace game::test
