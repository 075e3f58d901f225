// A level played with keys and mouse through the input system, recorded,
// then replayed in a fresh game: the same world, hash for hash.
#include <gtest/gtest.h>

#include <fstream>

#include "app/input_file.h"
#include "app/state_hash.h"
#include "game_fixture.h"
#include "platform/input/scripted_input.h"

namespace game::test {
namespace {

constexpr int kFrames = 600;
// Goes into both the game and the recording's start data, from which replay() takes it back.
constexpr uint64_t kSeed = 5;

// Walks forward, turns and fires in easy level 1, recording as it goes.
uint64_t playRecorded(const std::string& file, bool withInput) {
  Game g(kSeed);
  fo::app::InputRecorder recorder(g.engine(), g.stack->input, file, {kSeed, 1, 1, std::nullopt});
  EXPECT_TRUE(recorder.ok());
  fo::ScriptedInput script(g.engine(), g.stack->input);
  if (withInput) {
    script.atFrame(30, fo::ScriptedInput::keyDown("w"))
        .atFrame(45, fo::ScriptedInput::mouseMove({640, 360}, {25, -4}))
        .atFrame(60, fo::ScriptedInput::mouseDown(1, {640, 360}))
        .atFrame(150, fo::ScriptedInput::mouseUp(1, {640, 360}))
        .atFrame(200, fo::ScriptedInput::keyDown("left shift"))
        .atFrame(320, fo::ScriptedInput::keyUp("left shift"))
        .atFrame(400, fo::ScriptedInput::keyUp("w"));
  }
  // The level loads before the first recorded frame, and replay() does the same, so the recorded
  // frames line up with the same moments of the level.
  startLevel(g.engine(), 1, 1, /*now=*/true);
  for (int i = 0; i < kFrames; ++i) {
    recorder.beginFrame(kDt);
    g.engine().frame(kDt);
  }
  return fo::app::stateHash(g.engine());
}

uint64_t replay(const fo::app::InputRecording& r) {
  Game g(r.start.seed);
  startLevel(g.engine(), *r.start.mode, *r.start.level, /*now=*/true);
  for (const auto& f : r.frames) {
    // Events go in before the frame they were recorded with, and that frame runs on its recorded
    // time step; a slip in either could change the hash.
    for (const fo::InputEvent& e : f.events) g.stack->input.feed(e);
    g.engine().frame(f.realDelta);
  }
  return fo::app::stateHash(g.engine());
}

TEST(Replay, ARecordedLevelReplaysToTheSameStateHash) {
  const std::string file = ::testing::TempDir() + "/level1.input";
  // The recorder is local to playRecorded(), so it is gone before the file is read.
  const uint64_t played = playRecorded(file, true);
  std::string error;
  const auto recording = fo::app::readRecording(file, error);
  ASSERT_TRUE(recording) << error;
  ASSERT_EQ(recording->frames.size(), static_cast<size_t>(kFrames));
  size_t events = 0;
  for (const auto& f : recording->frames) events += f.events.size();
  EXPECT_EQ(events, 7u);
  // Script frames count from 1 and this list from 0, so the press set for frame 200 is at index
  // 199.
  EXPECT_EQ(recording->frames[199].events.at(0).key, "left shift") << "key names keep their spaces";

  EXPECT_EQ(replay(*recording), played);
  // This run records to the same path, so it comes after the first recording has been read into
  // memory.
  EXPECT_NE(playRecorded(file, false), played) << "the input changed the game, so the hash tests the replay";
}

TEST(Replay, AFileThatIsNotARecordingIsRefusedWithItsLine) {
  const std::string file = ::testing::TempDir() + "/broken.input";
  std::ofstream(file) << "fieldops-input 1\nstart seed=1\nf 0x1p-6\ne 3 1\n";
  std::string error;
  EXPECT_FALSE(fo::app::readRecording(file, error));
  EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

}  // namespace
}  // namespace game::test
