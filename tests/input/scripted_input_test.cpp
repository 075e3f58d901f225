/*
 * Checks that scripted steps reach the input system in the frame they are due. Steps are added to
 * a script up front, frames are run one by one, and the frame numbers or letters collected along
 * the way are compared with the schedule.
 */
#include "input_fixture.h"

namespace fo::test {
namespace {

class Scripted : public InputTest {
 protected:
  void SetUp() override { bind(R"({"buttons": {"Jump": ["key space"]}})"); }
  // Frames in which `fn` held, over `frames` frames.
  template <class Fn>
  std::vector<uint64_t> framesWhere(int frames, Fn fn) {
    std::vector<uint64_t> out;
    for (int i = 0; i < frames; ++i) {
      frame();
      if (fn()) out.push_back(engine.time().frameCount);
    }
    return out;
  }
  ScriptedInput script{engine, input};
};

TEST_F(Scripted, EventsPlayInTheFramesTheyAreDue) {
  // The steps are added out of order on purpose; the script sorts out which is due first.
  script.atFrame(5, S::keyUp("space")).atFrame(3, S::keyDown("space"));
  EXPECT_EQ(framesWhere(10, [&] { return input.wentDown("Jump"); }), (std::vector<uint64_t>{3}));
  EXPECT_TRUE(script.finished());

  ScriptedInput again(engine, input);
  // Frame numbers count from the engine's start, so a later script must add the current count.
  // With base 10 the key is held in frames 13 and 14 and is up in 15.
  const uint64_t base = engine.time().frameCount;
  again.atFrame(base + 3, S::keyDown("space")).atFrame(base + 5, S::keyUp("space"));
  EXPECT_EQ(framesWhere(6, [&] { return input.held("Jump"); }), (std::vector<uint64_t>{base + 3, base + 4}));
}

TEST_F(Scripted, TimedAndNamedStepsLandOnTheirFrames) {
  // "Fire" is not bound: scripts press named buttons whatever binds them.
  script.atTime(6.0 / 60.0, S::buttonDown("Fire"))
      .atTime(7.0 / 60.0, S::buttonUp("Fire"))
      .atFrame(8, S::axis("Joystick Move Y", 1));
  std::vector<std::string> trace;
  for (int i = 0; i < 8; ++i) {
    frame();
    trace.push_back(std::string(input.wentDown("Fire") ? "D" : "") + (input.held("Fire") ? "H" : "") +
                    (input.wentUp("Fire") ? "U" : "") + (input.axis("Joystick Move Y") > 0 ? "Y" : ""));
  }
  // The first entry is frame 1, so the step at 6/60 of a second shows as the sixth.
  EXPECT_EQ(trace, (std::vector<std::string>{"", "", "", "", "", "DH", "U", "Y"}));
}

TEST_F(Scripted, AStepForAPastFramePlaysNextFrame) {
  frame();
  frame();
  script.atFrame(1, S::keyDown("space"));
  // Two frames have already run, so the step for frame 1 plays in frame 3 rather than being lost.
  EXPECT_EQ(framesWhere(2, [&] { return input.wentDown("Jump"); }), (std::vector<uint64_t>{3}));
}

}  // namespace
}  // namespace fo::test
