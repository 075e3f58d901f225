#pragma once
// A fingerprint of the running game: every object's name, activity and
// world pose, the health of the player and of every enemy, the level's
// counters and the whole store. Two runs of the same seed and input must
// print the same fingerprints frame for frame; the first one that differs
// shows when they parted.
#include <cstdint>
#include <cstdio>

#include "platform/engine/engine.h"

namespace fo::app {

uint64_t stateHash(const Engine& engine);

// Prints "hash frame=F 0123456789abcdef" after every `every` frames, and
// the same for the last frame when finish() is called.
class StateHashPrinter final : public EngineSystem {
 public:
  StateHashPrinter(Engine& engine, int every, std::FILE* out = stdout);
  ~StateHashPrinter() override;
  StateHashPrinter(const StateHashPrinter&) = delete;
  StateHashPrinter& operator=(const StateHashPrinter&) = delete;

  void onRender() override;
  void finish();

 private:
  void print();
  Engine& engine_;
  int every_;
  std::FILE* out_;
  uint64_t lastPrinted_ = 0;
};

}  // namespace fo::app
