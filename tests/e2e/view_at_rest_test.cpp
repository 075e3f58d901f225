// The shipped player at rest: once a mouse turn has died away the view, the
// gun and the mini map stand exactly still and nothing writes their
// transforms again, so nothing below them (the gun's parts, the aim ray's
// memo, the characters' pose bands) is worked out again for nothing.
#include <vector>

#include "app/mouse_mode.h"
#include "e2e/game_fixture.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/sway_controller.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"

namespace game::test {
namespace {

using S = fo::ScriptedInput;

TEST(ViewAtRest, AMouseTurnDiesAwayAndTheViewAndGunStopBeingWritten) {
  Game g;
  fo::app::MouseMode mouse{g.engine(), nullptr};
  fo::ScriptedInput script{g.engine(), g.stack->input};
  g.start(1, 1);
  g.seconds(1.5f);  // the gun is up
  fo::LookController* look = g.engine().findComponent<fo::LookController>();
  fo::SwayController* sway = g.engine().findComponent<fo::SwayController>();
  fo::Camera* cam = fo::Camera::main(g.engine());
  ASSERT_TRUE(look && sway && cam);

  const float yaw = look->yaw;
  const uint64_t f = g.engine().time().frameCount + 1;
  for (uint64_t i = 0; i < 10; ++i) script.atFrame(f + i, S::mouseMove({400.0f + 20 * static_cast<float>(i), 230}, {20, 0}));
  g.seconds(0.3f);
  EXPECT_GT(look->yaw - yaw, 5) << "the mouse turned the player";
  EXPECT_NE(sway->swayAngles, fo::Vec3(0, 0, 0)) << "the gun trailed the turn";

  g.seconds(3);
  EXPECT_EQ(sway->swayAngles, fo::Vec3(0, 0, 0)) << "settled exactly";
  const std::vector<const fo::Transform*> still = {&cam->transform(), &look->cameraRig->transform(),
                                                   &sway->transform(), &look->transform()};
  std::vector<uint64_t> stamps;
  for (const fo::Transform* t : still) stamps.push_back(t->worldStamp());
  g.seconds(1);
  for (size_t i = 0; i < still.size(); ++i)
    EXPECT_EQ(still[i]->worldStamp(), stamps[i]) << still[i]->object().path() << " was written while at rest";
}

}  // namespace
}  // namespace game::test
