// The menu through the real renderer: each screen draws, and the gun
// preview shows through the gun selection's open window. Skipped without a
// display. FO_MENU_SHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/menus/guns_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "menu_fixture.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace game::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Adds a hidden window and a renderer to the menu fixture; both pointers stay null when no window
// can be made.
class Screens : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    fo::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    window = fo::Window::create(o);
    // Setup ends here without a window, so a test has to check the window before it calls shot,
    // which uses the renderer.
    if (!window) return;
    renderer = fo::createRenderer(*engine, window.get());
    engine->addSystem(renderer.get(), fo::kRenderOrder);
  }
  void TearDown() override {
    // The renderer was made from the engine and the window, so it leaves the engine and is
    // destroyed while both are still there.
    if (renderer) engine->removeSystem(renderer.get());
    renderer.reset();
    MenuTest::TearDown();
    window.reset();
  }
  // Draws a frame and writes it; returns the file.
  std::string shot(const std::string& name) {
    // Frames run before the picture is taken so that the last button press has reached the screen.
    step(2);
    const char* keep = std::getenv("FO_MENU_SHOTS");
    const std::filesystem::path dir = keep ? keep : std::filesystem::temp_directory_path().string();
    const std::string path = (dir / ("menu_" + name + ".png")).string();
    EXPECT_TRUE(renderer->writeScreenshot(path)) << name;
    return path;
  }

  std::unique_ptr<fo::Window> window;
  std::unique_ptr<fo::Renderer> renderer;
};

TEST_F(Screens, EveryScreenDrawsAndThePreviewShowsThroughTheGunSelection) {
  if (!window) GTEST_SKIP() << "no display";
  fo::store().setInt("Levels1", 4);
  openMenu();
  shot("main");
  press(kCanvas + "/DailyReward/Window/Claim");
  press(kCanvas + "/MainMenu/Play");
  shot("modes");
  press(kCanvas + "/ModePanel/Easy");
  step(7);
  shot("levels");
  press(kCanvas + "/LevelSelection/Grid/Level3/Unlocked");
  const std::string withGun = shot("guns");

  // The panels stay as they were and just the guns go, so a changed picture can come only from the
  // preview.
  for (auto& gun : component<GunsSelectionScript>(kShops + "/GunShop").guns) gun->setActive(false);
  const std::string without = shot("guns_empty");
  // Files of different sizes cannot hold the same picture data, so neither image has to be decoded
  // and compared.
  EXPECT_NE(std::filesystem::file_size(withGun), std::filesystem::file_size(without))
      << "hiding the gun changes the picture: the preview is not under the panels";
}

}  // namespace
}  // namespace game::test
