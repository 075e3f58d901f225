#pragma once
// An engine on the shipped content with a null audio device, objects built
// with their callbacks held until every field is set, clip players holding
// empty clips by name, and the class-wide state these pieces read put back
// to its process-start values.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "game/flow/gamecontroller.h"
#include "game/hunt/hunt_menu.h"
#include "game/setpieces/bullet_time.h"
#include "platform/anim/clip.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"

namespace game::test {

inline void resetSetpieceState() {
  gamecontroller::isFire = false;
  mainmenu::currentlevel = 0;
  stopCam::instance.reset();
  Breaks::ins.reset();
  breakone::innss.reset();
}

class SetpieceTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    resetSetpieceState();
    engine.scenes().setContentDir(FO_CONTENT_DIR);
    fo::random().seed(5);
  }
  void TearDown() override { resetSetpieceState(); }

  // Runs `fill` with callbacks held, then creates and enables `root`; what
  // `fill` makes must sit below `root`.
  void build(fo::Object& root, const std::function<void()>& fill) {
    engine.scenes().holdCallbacks();
    fill();
    engine.scenes().releaseCallbacks();
    engine.runCreateAndEnable(root);
  }
  fo::Object& make(const char* name, fo::Object* parent = nullptr) { return engine.createObject(name, parent); }

  // A clip player holding one looping, keyless clip per name. Call inside build().
  static fo::ClipPlayer& clipsOf(fo::Object& o, std::initializer_list<const char*> names) {
    auto& p = o.addComponent<fo::ClipPlayer>();
    p.playAutomatically = false;
    for (const char* n : names) {
      auto c = std::make_shared<fo::AnimClip>();
      c->name = n;
      c->wrap = fo::WrapMode::Loop;
      p.clips.push_back({c});
    }
    return p;
  }

  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
  bool alive(const char* name) const { return engine.findByName(name, true) != nullptr; }

  fo::Engine engine;
  fo::AudioSystem audio{{.backend = fo::AudioBackendKind::Null}};
};

}  // namespace game::test
