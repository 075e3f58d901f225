#pragma once
// The props' engine and helpers, clip players holding empty clips by name,
// and the class-wide state these pieces read put back to its process-start
// values.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "game/flow/gamecontroller.h"
#include "game/hunt/hunt_menu.h"
#include "game/setpieces/bullet_time.h"
#include "platform/anim/clip.h"
#include "platform/anim/clip_player.h"
#include "props/props_fixture.h"

namespace game::test {

inline void resetSetpieceState() {
  gamecontroller::isFire = false;
  mainmenu::currentlevel = 0;
  stopCam::instance.reset();
  Breaks::ins.reset();
  breakone::innss.reset();
}

class SetpieceTest : public PropsTest {
 protected:
  void SetUp() override {
    resetSetpieceState();
    PropsTest::SetUp();
  }
  void TearDown() override {
    resetSetpieceState();
    PropsTest::TearDown();
  }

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
  bool alive(const char* name) const { return engine.findByName(name, true) != nullptr; }
};

}  // namespace game::test
