/*
 * Runs the shipped content through the validator and the runner, then damages copies of it to see
 * that the faults are named. Two text helpers cut components out of a template's JSON, leaving the
 * rest as written, and the damaged file goes back into a temporary copy of the content folder.
 * Runs are judged by their exit code, 0 for success and 1 for errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/modules.h"
#include "app/runner.h"
#include "platform/engine/scene.h"
#include "support/temp_dir.h"

namespace fo::app {
namespace {

TEST(ShippedContent, EveryScenesAndTemplateValidatesAndEveryLevelsSceneHoldsItsRoster) {
  registerAllComponents();
  const auto errors = checkContent(FO_CONTENT_DIR);
  for (const LoadError& e : errors) ADD_FAILURE() << e.text();
}

// The text of the list that opens at text[open] ('['), brackets matched.
size_t closing(const std::string& text, size_t open) {
  // Counts square and curly brackets together but ignores those inside strings. For "[{}]" the
  // depth goes 1, 2, 1, 0 and index 3 is returned; npos means the text ran out first.
  int depth = 0;
  bool quoted = false;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Skips the escaped character, so that an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      return i;
    }
  }
  return std::string::npos;
}

// Drops from the components of the object named `name` every component of
// type `type`.
std::string withoutComponents(std::string text, const std::string& name, const std::string& type) {
  // Matches the text exactly, with one space after the colon, and takes the first object of that
  // name. The components list must follow the name, since the search runs forward from it.
  const size_t at = text.find("\"name\": \"" + name + "\"");
  const size_t list = text.find('[', text.find("\"components\"", at));
  const size_t end = closing(text, list);
  std::string kept;
  for (size_t i = list + 1; i < end; ++i) {
    if (text[i] != '{') continue;
    const size_t close = closing(text, i);
    const std::string element = text.substr(i, close - i + 1);
    if (element.find("\"type\": \"" + type + "\"") == std::string::npos) kept += (kept.empty() ? "" : ",") + element;
    // Jumps past the whole element, so braces nested in it are not taken for further components.
    i = close;
  }
  // Cuts after the opening bracket and before the closing one, so both are kept: taking A from
  // [{A},{B}] leaves [{B}].
  return text.substr(0, list + 1) + kept + text.substr(end);
}

// A copy of the shipped content with one component taken out of one
// template: validate fails and names what is missing, once.
struct Removal {
  const char* file;    // under the content folder
  const char* object;  // the object it is taken from
  const char* type;
  const char* reason;  // what the error says
};

TEST(ShippedContent, ValidateFailsOnACopyWithoutWhatAComponentNeedsAndNamesIt) {
  registerAllComponents();
  const Removal removals[] = {
      {"templates/player.json", "Weapon", "AudioSource",
       "WeaponRack of Player/CameraRig/MainCamera/Weapon needs 2 AudioSource"},
      {"templates/player.json", "MainCamera", "ClipPlayer", "CameraKick of Player/CameraRig/MainCamera needs a ClipPlayer"},
      {"templates/prop_sound_service.json", "SoundService", "PlayAudioAtPos", "needs a PlayAudioAtPos in the scene"},
      {"templates/drop_cash.json", "Pickup_cash", "RandomEnableGunForPickUp", "needs a RandomEnableGunForPickUp"},
  };
  for (const Removal& r : removals) {
    SCOPED_TRACE(std::string(r.file) + " without its " + r.type);
    fo::test::TempDir copy;
    std::filesystem::copy(FO_CONTENT_DIR, copy.path(), std::filesystem::copy_options::recursive);
    const std::string file = (copy / r.file).string();
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const std::string stripped = withoutComponents(text.str(), r.object, r.type);
    // If nothing was cut, the copy would still be whole and the checks below would say nothing
    // about the removal.
    ASSERT_NE(stripped, text.str());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // checkContent reads the file.
    std::ofstream(file) << stripped;

    const auto errors = checkContent(copy.path().string());
    ASSERT_FALSE(errors.empty());
    // Every error has to carry the expected reason, so a removal that sets off some other fault
    // fails as well.
    for (const LoadError& e : errors) {
      EXPECT_NE(e.reason.find(r.reason), std::string::npos) << e.text();
      EXPECT_NE(e.path, "") << "the JSON path of the component that needs it";
    }
    Options o;
    o.validate = true;
    o.contentDir = copy.path().string();
    EXPECT_EQ(run(o), 1);
  }
}

TEST(ShippedContent, APlayerWithoutItsGunSoundsIsOneFaultNamedAtTheRack) {
  registerAllComponents();
  fo::test::TempDir copy;
  std::filesystem::copy(FO_CONTENT_DIR, copy.path(), std::filesystem::copy_options::recursive);
  const std::string player = (copy / "templates/player.json").string();
  std::stringstream text;
  text << std::ifstream(player).rdbuf();
  std::ofstream(player) << withoutComponents(text.str(), "Weapon", "AudioSource");
  const auto errors = checkContent(copy.path().string());
  ASSERT_EQ(errors.size(), 1u) << "told once though every level stands the player in";
  EXPECT_EQ(errors[0].file, player);
  // Three steps down by first child, to CameraRig, MainCamera and Weapon, then the first component
  // there.
  EXPECT_EQ(errors[0].path, "/children/0/children/0/children/0/components/0") << "the rack's place in the file";
}

std::optional<Options> parse(std::vector<std::string> args) {
  std::string error;
  return parseOptions(args, error);
}

TEST(Runner, HeadlessRunOfAShippedSceneExitsZero) {
  auto o = parse({"--headless", "--frames", "600", "--seed", "3", "--save-dir",
                  ::testing::TempDir() + "/runner-save"});
  ASSERT_TRUE(o);
  EXPECT_EQ(run(*o), 0);
}

TEST(Runner, ASceneWithErrorsExitsNonZero) {
  auto o = parse({"--headless", "--frames", "5", "--save-dir", ::testing::TempDir() + "/runner-save",
                  "--scene-file", std::string(FO_SOURCE_DIR) + "/tests/fixtures/engine/bad/errors.json"});
  ASSERT_TRUE(o);
  EXPECT_EQ(run(*o), 1);
}

TEST(Runner, BadOptionsAreRefusedWithAReason) {
  // Shared by all the calls, so each check of its text relies on the refusal just before it having
  // put its own reason there.
  std::string error;
  EXPECT_FALSE(parseOptions({"--frames", "ten"}, error));
  EXPECT_NE(error.find("not a number"), std::string::npos);
  EXPECT_FALSE(parseOptions({"--scene"}, error));
  EXPECT_NE(error.find("needs a value"), std::string::npos);
  EXPECT_FALSE(parseOptions({"--bogus"}, error));
  EXPECT_FALSE(parseOptions({"--mode", "4", "--level", "1"}, error));
  EXPECT_NE(error.find("--mode must be"), std::string::npos);
  EXPECT_FALSE(parseOptions({"--level", "0"}, error));
  EXPECT_NE(error.find("--level must be"), std::string::npos);
}

}  // namespace
}  // namespace fo::app
