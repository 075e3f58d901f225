#pragma once
// A played session's input, frame by frame: the real frame time and every
// device event the input phase applied. Replayed headless from the same
// start (seed, mode, level, scene, all kept in the file) it gives the same
// game, state hash for state hash.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"

namespace fo::app {

struct InputRecording {
  struct Start {
    uint64_t seed = 1;
    std::optional<int> mode, level, scene;
  };
  struct Frame {
    float realDelta = 0;
    std::vector<InputEvent> events;
  };
  Start start;
  std::vector<Frame> frames;
};

// Reads a file written by InputRecorder; nothing (and why, with the line)
// when it is not one.
std::optional<InputRecording> readRecording(const std::string& file, std::string& error);

// Writes the recording as the game runs, one frame at a time, so a session
// that ends in a crash keeps its input up to the crash.
class InputRecorder final : public EngineSystem {
 public:
  static constexpr int kOrder = 100;  // after the InputSystem has applied the frame's events

  // Refuses (ok() false) when the file cannot be created.
  InputRecorder(Engine& engine, const InputSystem& input, const std::string& file,
                const InputRecording::Start& start);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  bool ok() const { return out_ != nullptr; }
  // Called with each frame's real time just before the frame runs.
  void beginFrame(float realDelta);
  void onInput() override;

 private:
  Engine& engine_;
  const InputSystem& input_;
  std::FILE* out_ = nullptr;
};

}  // namespace fo::app
