#pragma once
// The shipped menu scene in an engine with input and UI, on a fresh store
// with every class-wide value at its process-start value. The build list
// is the game's with small stand-ins for the level scenes, so a scene load
// shows up as the index it asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/input/input_system.h"
#include "platform/store/current_store.h"
#include "platform/ui/ui_system.h"

namespace game::test {

// Every class-wide value of the menus back at process start; a fresh store.
void resetProcessState();

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the menu scene (build index 1) at time scale `scale` and runs
  // its first frame.
  void openMenu(float scale = 1);
  void step(int frames = 1);
  fo::Object& at(const std::string& path);  // fails the test when missing
  template <class T>
  T& component(const std::string& path) {
    T* c = at(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  // A tap on the centre of the object at `path`, as a finger would make it
  // (or a click of the left mouse button).
  void tap(const std::string& path, bool mouse = false);
  // The button's click events at once, without a pointer.
  void press(const std::string& path);
  static int32_t stored(const char* key);
  // The menu opened (the daily reward claimed), a mode and a level picked
  // with their buttons, the gun selection's shops created and started.
  void openShops(int mode = 1, int level = 1);
  std::string text(const std::string& path);

  std::unique_ptr<fo::Engine> engine;
  std::unique_ptr<fo::AudioSystem> audio;  // silent, but sources keep time
  std::unique_ptr<fo::InputSystem> input;
  std::unique_ptr<fo::UiSystem> ui;
};

// Paths in the menu scene.
inline const std::string kCanvas = "/MenuCanvas";
inline const std::string kGunSel = kCanvas + "/GunSelection";
inline const std::string kGuns = kGunSel + "/Guns";
inline const std::string kShops = kGunSel + "/Shops";

}  // namespace game::test
