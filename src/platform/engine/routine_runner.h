#pragma once
// Owns the suspended routines of every component and resumes them when
// their wait is over.
#include <string>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace fo {

class Component;
class Engine;

class RoutineRunner {
 public:
  ~RoutineRunner();
  void start(Engine& engine, Component& owner, std::string_view name, Routine r);
  void stop(Component& owner, std::string_view name);
  void stopAll(Component& owner);
  bool isRunning(const Component& owner, std::string_view name) const;
  // Sets the clocks new waits count from; called at the start of each frame.
  void setClock(uint64_t frame, double now, double realNow);
  // Resumes every routine whose wait is over. A routine never resumes in the
  // frame in which it started waiting.
  void runDue(Engine& engine);
  size_t count() const;

 private:
  struct Record {
    Handle owner;
    std::string name;
    Routine::Handle h;
    double resumeAt = 0;
    uint64_t waitFrame = 0;  // frame in which the current wait began
    bool realtime = false;
    bool running = false;   // inside resume() right now
    bool stopAsked = false; // stopped from inside itself: ends at its next wait
    bool dead = false;
  };
  // Resumes record i once; the record is re-read afterwards because the
  // routine may start others and grow the list.
  void resume(Engine& engine, size_t i, Component& owner);
  void schedule(Record& rec);
  void kill(Record& rec);
  void compact();

  std::vector<Record> records_;
  uint64_t frame_ = 0;
  double now_ = 0, realNow_ = 0;
  bool dirty_ = false;
};

}  // namespace fo
