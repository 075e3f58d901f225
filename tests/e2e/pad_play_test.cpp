// A pad in a shipped level, through scripted pad events: the look stick
// turns at a rate of real time, whatever the frame rate, and the move stick
// is analog.
#include <cmath>

#include "e2e/game_fixture.h"
#include "game/controls/input_control.h"
#include "platform/fps/look_controller.h"
#include "platform/input/scripted_input.h"

namespace game::test {
namespace {

using fo::ScriptedInput;

// Holds `axis` at `value` for one second of frames of `dt` and returns the
// player's position and view afterwards, less those before.
struct Moved {
  float yaw = 0, pitch = 0, metres = 0;
};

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
  const int frames = static_cast<int>(std::lround(1.0f / dt));
  pad.atFrame(first, ScriptedInput::padAxis(axis, value));
  pad.atFrame(first + frames, ScriptedInput::padAxis(axis, 0));
  for (int i = 0; i <= frames; ++i) g.engine().frame(dt);
  const fo::Vec3 d = player->transform().position() - at0;
  return {look->yaw - yaw0, look->pitch - pitch0, std::hypot(d.x, d.z)};
}

TEST(PadPlay, TheSameHoldOfTheLookStickTurnsTheSameAngleAtAnyFrameRate) {
  const Moved at60 = holdStick(1.0f / 60, "rightx", 0.8f);
  ASSERT_GT(at60.yaw, 20) << "a firm push turns the view a good way in a second";
  for (float fps : {30.0f, 240.0f}) {
    const Moved m = holdStick(1.0f / fps, "rightx", 0.8f);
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
  EXPECT_GT(half, light * 1.3f);
  EXPECT_GT(full, half * 1.3f);
  EXPECT_NEAR(holdStick(1.0f / 60, "leftx", 0.1f).metres, 0, 0.01f) << "inside the dead zone nothing moves";
}

}  // namespace
}  // namespace game::test
