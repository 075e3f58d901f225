/*
 * Runs the whole app on a display, saves what its renderer drew as PNG files, and checks those
 * files against each other. Each shootSteps call builds its own PlatformStack, lets the caller
 * pick a scene, runs frames at a fixed 1/30 s step and takes one picture per step; shoot is the
 * one-step form. The (name, file) pairs it returns are what expectDrawnAndDistinct loads back and
 * compares.
 */
#include "screens/screen_shots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/modules.h"
#include "app/platform_stack.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"

namespace fo::app {

namespace fs = std::filesystem;

void expectDrawnAndDistinct(const std::vector<std::pair<std::string, std::string>>& shots, double least,
                            const std::function<double(const Picture&, const Picture&)>& differ) {
  std::vector<Picture> pictures;
  for (const auto& [name, file] : shots) {
    pictures.push_back(load(file));
    // A wrong width leaves this function before the comparisons below, but the calling test
    // carries on.
    ASSERT_EQ(pictures.back().width, 1280) << file;
    EXPECT_GT(distinctColours(pictures.back()), 12) << name << " looks blank";
  }
  // Each unordered pair is compared once, so 10 pictures give 45 comparisons.
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(differ(pictures[i], pictures[j]), least) << shots[i].first << " and " << shots[j].first
                                                         << " look the same";
}

void Screens::SetUp() {
  // A skip in SetUp also keeps the test's body from running.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  registerAllComponents();
  setStore(std::make_unique<MemoryStore>());
  fs::create_directories("screenshots");
}

std::string Screens::shoot(const std::string& name, const std::function<void(Engine&)>& setUp, int frames,
                           const std::function<void(Engine&)>& before) {
  // One step goes in and each step adds one pair, so front() has an element to return.
  return shootSteps(setUp, frames, {{name, before}}).front().second;
}

std::vector<std::pair<std::string, std::string>> Screens::shootSteps(const std::function<void(Engine&)>& setUp,
                                                                     int frames, const std::vector<Step>& steps) {
  Options o;
  o.contentDir = FO_CONTENT_DIR;
  o.saveDir = (fs::temp_directory_path() / "fieldops-screens").string();
  PlatformStack stack(o);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_FALSE(stack.headless()) << "a display is set but no window opened";
  EXPECT_TRUE(stack.engine.scenes().loadBuildList().empty());
  setUp(stack.engine);
  for (int i = 0; i < frames; ++i) {
    stack.pumpEvents();
    stack.engine.frame(1.0f / 30.0f);
  }
  std::vector<std::pair<std::string, std::string>> shots;
  for (const Step& step : steps) {
    // An empty action, which is shoot's default, takes the picture straight after the opening
    // frames; otherwise ten more frames, a third of a second, let the change reach the screen.
    if (step.action) {
      step.action(stack.engine);
      for (int i = 0; i < 10; ++i) stack.engine.frame(1.0f / 30.0f);
    }
    const std::string file = "screenshots/" + step.name + ".png";
    EXPECT_TRUE(stack.renderer->writeScreenshot(file));
    std::printf("screenshot: %s\n", fs::absolute(file).c_str());
    shots.emplace_back(step.name, file);
  }
  return shots;
}

}  // namespace fo::app
