#pragma once
// An engine on the shipped content (for sound lengths), objects built with
// their callbacks held until every field is set, and animators whose states
// are named after the trigger or bool that leads into them, so a test reads
// what a prop fired from the state the animator is in.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "game/props/play_audio_at_pos.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"

namespace game::test {

class PropsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    engine.scenes().setContentDir(FO_CONTENT_DIR);
    fo::random().seed(11);
  }
  void TearDown() override { PlayAudioAtPos::instance.reset(); }

  // Runs `fill` with callbacks held, then creates and enables `root`; what
  // `fill` makes must sit below `root`.
  void build(fo::Object& root, const std::function<void()>& fill) {
    engine.scenes().holdCallbacks();
    fill();
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(root);
  }
  fo::Object& make(const char* name, fo::Object* parent = nullptr) { return engine.createObject(name, parent); }

  // An animator that leaves "Idle" for the state named after each of
  // `triggers` when it is set, and for the state named after each of
  // `bools` while it is true. Call inside build().
  static fo::Animator& signalAnimator(fo::Object& o, std::initializer_list<const char*> triggers,
                                      std::initializer_list<const char*> bools = {}) {
    auto& a = o.addComponent<fo::Animator>();
    a.states.push_back({"Idle"});
    for (const char* t : triggers) {
      a.states.push_back({t});
      a.parameters.push_back({t, fo::AnimatorParameterType::Trigger});
      a.transitions.push_back({.from = "Idle", .to = t, .trigger = t});
    }
    for (const char* b : bools) {
      a.states.push_back({b});
      a.parameters.push_back({b, fo::AnimatorParameterType::Bool});
      a.transitions.push_back({.from = "Idle", .to = b, .boolName = b});
    }
    return a;
  }

  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
  int countNamed(const char* name) const {
    int n = 0;
    for (fo::Object* r : engine.roots()) n += r->name() == name && !r->destroyed();
    return n;
  }

  fo::Engine engine;
  fo::AudioSystem audio{{.backend = fo::AudioBackendKind::Null}};
};

}  // namespace game::test
