/*
 * Gives the engine tests components whose effects can be read back. Recorder writes its callbacks
 * and ops into the journal under its label and counts its ticks, so a test can check both what ran
 * and under which field values. Door and Faulty stand for a required reference and a failing tick.
 * Call registerTestComponents before loading a file that names these types, then drive the engine
 * with stepFrames.
 */
#pragma once
// Small components for engine tests: they write what happens to them into
// one shared journal.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/type_info.h"

namespace fo::test {

// The static inside an inline function is one vector for the whole test program. It keeps its
// lines from test to test, so clear it before counting entries.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
 public:
  std::string label = "r";
  // These are not listed in describe, so a file that sets "ticks" gets an unknown-field error. The
  // broken template in the scene tests relies on that.
  int ticks = 0, physicsTicks = 0, lateTicks = 0, pings = 0;
  ObjectRef target;
  Ref<Recorder> peer;
  std::vector<ObjectRef> list;

  static void describe(TypeBuilder<Recorder>& t) {
    t.name("Recorder")
        .field("label", &Recorder::label)
        .field("target", &Recorder::target)
        .field("peer", &Recorder::peer)
        .field("list", &Recorder::list)
        .op("Ping", &Recorder::Ping)
        .op("Say", &Recorder::Say);
  }
  void Ping() { ++pings; journal().push_back(label + ".ping"); }
  void Say(std::string s) { journal().push_back(label + ".say " + s); }

  void onCreate() override { journal().push_back(label + ".create"); }
  void onEnable() override { journal().push_back(label + ".enable"); }
  void onDisable() override { journal().push_back(label + ".disable"); }
  void onStart() override { journal().push_back(label + ".start"); }
  void onTick() override {
    // The first tick alone is written down, so that long runs do not flood the journal; the
    // counter still goes up on each one.
    if (ticks++ == 0) journal().push_back(label + ".tick");
  }
  void onPhysicsTick() override { ++physicsTicks; }
  void onLateTick() override { ++lateTicks; }
  void onDestroy() override { journal().push_back(label + ".destroy"); }
};

// Needs a reference that the scene must supply.
class Door : public Component {
 public:
  ObjectRef panel;
  float speed = 1;
  static void describe(TypeBuilder<Door>& t) {
    t.name("Door").field("panel", &Door::panel, Required).field("speed", &Door::speed);
  }
};

// Fails inside its frame tick every time.
class Faulty : public Component {
 public:
  // Not a described field, so no scene file can fill it.
  ObjectRef missing;
  static void describe(TypeBuilder<Faulty>& t) { t.name("Faulty"); }
  void onTick() override { missing->setActive(false); }
};

inline void registerTestComponents() {
  ComponentRegistry::add<Recorder>();
  ComponentRegistry::add<Door>();
  ComponentRegistry::add<Faulty>();
}

inline std::string fixtureDir() { return std::string(FO_SOURCE_DIR) + "/tests/fixtures/engine"; }

// Steps the engine `frames` times at a fixed 60 Hz frame time.
inline void stepFrames(Engine& e, int frames, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < frames; ++i) e.frame(dt);
}

}  // namespace fo::test
