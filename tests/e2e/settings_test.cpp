// The settings screen with a mouse and keys, on the shipped menu: what the
// player changes is put to work at once, written beside the save and read
// back by the next start; a damaged file gives way to the defaults.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/ui_driver.h"
#include "game/menus/player_settings.h"
#include "platform/app/settings.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/ui/text.h"
#include "support/log_catcher.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

const std::string kWindow = "MenuCanvas/Settings/Window";

void openSettings(UiDriver& ui) {
  ui.g.engine().scenes().loadSceneNow(1);
  ui.frames(2);
  if (ui.shown("MenuCanvas/DailyReward")) ui.click("MenuCanvas/DailyReward/Window/Claim");
  ui.click("MenuCanvas/MainMenu/Settings");
  ASSERT_TRUE(ui.shown(kWindow));
}

std::string text(Game& g, const std::string& path) {
  fo::Object* o = g.engine().findByName(path);
  const fo::Text* t = o ? o->getComponentInChildren<fo::Text>(true) : nullptr;
  return t ? t->text() : "(no text at " + path + ")";
}

std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Settings, ChangesLastAcrossARestartAndKeepTheFilesOtherValues) {
  fo::test::TempDir save;
  std::ofstream(save / "settings.json") << R"({"ads": {"sdkKey": "keep-me"}, "network": {"online": true}})";
  {
    Game g(1, save.path().string());
    UiDriver ui(g);
    openSettings(ui);
    ui.click(kWindow + "/MouseSensitivity/Slider", 0.999f);  // the far end: the most
    ui.click(kWindow + "/InvertY");
    ui.click(kWindow + "/FieldOfView/Slider", 0.5f);  // half way: 80 degrees
    EXPECT_EQ(text(g, kWindow + "/FieldOfView/Value"), "80\u00b0");
    EXPECT_TRUE(fo::LookController::invertY) << "a change works at once";
    ui.click(kWindow + "/Quality");  // from high round to low
    EXPECT_EQ(text(g, kWindow + "/Quality/Value"), "Low");

    // Jump onto E, which Lean Right had: Lean Right takes Jump's Space.
    ui.click(kWindow + "/Keys/Jump/Key");
    ASSERT_TRUE(ui.shown(kWindow + "/RebindPrompt"));
    EXPECT_EQ(text(g, kWindow + "/RebindPrompt/Window/Message"), "Press a key for Jump");
    ui.key("e");
    EXPECT_FALSE(ui.shown(kWindow + "/RebindPrompt"));
    EXPECT_EQ(text(g, kWindow + "/Keys/Jump/Key"), "E");
    EXPECT_EQ(text(g, kWindow + "/Keys/LeanRight/Key"), "Space");
    EXPECT_EQ(text(g, kWindow + "/Status"), "E was on Lean Right, which now takes Space");

    // Escape leaves a binding as it was.
    ui.click(kWindow + "/Keys/Crouch/Key");
    ui.key("escape");
    EXPECT_FALSE(ui.shown(kWindow + "/RebindPrompt"));
    EXPECT_EQ(text(g, kWindow + "/Keys/Crouch/Key"), "C");
  }
  fo::LookController::invertY = false;  // what a new process starts with
  fo::SightController::fieldOfView = 75;

  Game g(1, save.path().string());
  EXPECT_TRUE(fo::LookController::invertY);
  EXPECT_NEAR(fo::SightController::fieldOfView, 80, 0.5f);
  EXPECT_NEAR(g.stack->input.mouseSensitivity(), 3, 0.05f);
  EXPECT_EQ(fo::services::graphicsQuality(fo::services::settings()), fo::services::GraphicsQuality::Low)
      << "the renderer reads the quality the screen wrote";
  UiDriver ui(g);
  ui.in.atFrame(ui.next(), fo::ScriptedInput::keyDown("e"));
  ui.in.atFrame(ui.next(), fo::ScriptedInput::keyDown("space"));
  ui.frames(1);
  EXPECT_TRUE(g.stack->input.wentDown("Jump"));
  EXPECT_TRUE(g.stack->input.wentDown("Lean Right"));
  const std::string written = fileText(save / "settings.json");
  EXPECT_NE(written.find("keep-me"), std::string::npos) << written;
  EXPECT_NE(written.find("\"online\": true"), std::string::npos) << written;
  EXPECT_FALSE(std::filesystem::exists(save / "settings.json.tmp"));

  // Reset to defaults: every setting and binding as shipped, and written so.
  openSettings(ui);
  ui.click(kWindow + "/Reset");
  EXPECT_FALSE(fo::LookController::invertY);
  EXPECT_EQ(text(g, kWindow + "/Keys/Jump/Key"), "Space");
  std::vector<std::string> errors;
  const auto after = game::PlayerSettings::read(fo::services::Settings::load((save / "settings.json").string(), errors));
  EXPECT_TRUE(after.bindings.empty());
  EXPECT_FALSE(after.invertY);
}

TEST(Settings, AGarbageFileGivesTheDefaultsAMessageAndIsKeptAside) {
  fo::test::TempDir save;
  std::ofstream(save / "settings.json") << "{\"controls\": {\"invertY\": tru";
  fo::test::LogCatcher log;
  Game g(1, save.path().string());
  EXPECT_FALSE(fo::LookController::invertY);
  EXPECT_EQ(g.stack->input.mouseSensitivity(), 1);
  EXPECT_TRUE(log.mentions("settings.json", "kept aside")) << log.all();
  bool kept = false;
  for (const auto& f : std::filesystem::directory_iterator(save.path()))
    kept = kept || (f.path().filename().string().starts_with("settings.json.corrupt-") &&
                    fileText(f.path()).find("tru") != std::string::npos);
  EXPECT_TRUE(kept) << "the damaged file is still there to recover from";
  EXPECT_FALSE(std::filesystem::exists(save / "settings.json"));
}

}  // namespace
}  // namespace game::test
