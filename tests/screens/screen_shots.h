#pragma once
// Taking pictures of the game through the whole app under a display (Xvfb
// in CI) and checking them apart. The files stay in screenshots/ of the
// build folder and their names are printed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "screens/pictures.h"

namespace fo::app {

// Each picture drawn, and each unlike the others by at least `least` as
// `differ` measures them.
void expectDrawnAndDistinct(const std::vector<std::pair<std::string, std::string>>& shots, double least,
                            const std::function<double(const Picture&, const Picture&)>& differ);

class Screens : public ::testing::Test {
 protected:
  void SetUp() override;
  // Opens the app's window and platform, lets `setUp` choose the scene,
  // runs `frames` frames, then `before` and a few more, and writes the shot.
  std::string shoot(const std::string& name, const std::function<void(Engine&)>& setUp, int frames,
                    const std::function<void(Engine&)>& before = {});
  // One window and scene for several pictures: after `frames` frames, each
  // step's action, a few frames, and its picture. Returns (name, file) pairs.
  struct Step {
    std::string name;
    std::function<void(Engine&)> action;
  };
  std::vector<std::pair<std::string, std::string>> shootSteps(const std::function<void(Engine&)>& setUp, int frames,
                                                              const std::vector<Step>& steps);
};

}  // namespace fo::app
