/*
 * Checks how binding files are parsed and what happens when they are wrong. Faulty text goes
 * straight to parseBindings, which reports each fault with file, path and reason and still returns
 * what it could read. Loading from disk goes through an InputSystem, and the shipped file is then
 * tested by polling the game's names and watching the log for complaints.
 */
#include <gtest/gtest.h>

#include "platform/input/bindings.h"
#include "platform/input/input_system.h"

namespace fo::test {
namespace {

// `path` must match exactly, while `reason` needs only to occur somewhere in the reported text.
struct BadFile {
  const char* json;
  const char* path;
  const char* reason;
};

TEST(Bindings, FaultsNameTheFilePathAndValue) {
  // Each text holds one fault, and the path points as deep as the fault lies. A bad control ends
  // in its list index, as in /buttons/Fire/0, a value that is no list stops at /buttons/Fire, and
  // a misspelled field ends in its own name. Broken syntax has no place in the tree, so its path
  // is empty.
  const BadFile cases[] = {
      {R"({"buttons": {"Fire": ["mose 1"]}})", "/buttons/Fire/0", "unknown device \"mose\""},
      {R"({"buttons": {"Jump": ["key spacebar"]}})", "/buttons/Jump/0", "unknown key \"spacebar\""},
      {R"({"buttons": {"Jump": ["gamepad z"]}})", "/buttons/Jump/0", "unknown gamepad control \"z\""},
      {R"({"buttons": {"Fire": ["mouse 9"]}})", "/buttons/Fire/0", "unknown mouse control \"9\""},
      {R"({"buttons": {"Fire": "mouse 1"}})", "/buttons/Fire", "expected a list"},
      {R"({"axes": {"Look": [{"axis": "mouse z"}]}})", "/axes/Look/0/axis", "unknown axis \"mouse z\""},
      {R"({"axes": {"Move": [{"positive": "key d"}]}})", "/axes/Move/0", "needs \"axis\", or both"},
      {R"({"axes": {"Move": [{"axis": "mouse x", "scael": 2}]}})", "/axes/Move/0/scael", "unknown field \"scael\""},
      {R"({"axes": {"Move": [{"axis": "mouse x", "scale": "big"}]}})", "/axes/Move/0/scale", "expected a number"},
      {R"({"butons": {}})", "/butons", "unknown field \"butons\""},
      {R"({"buttons": {)", "", "syntax error"},
  };
  for (const BadFile& c : cases) {
    // A new list for each case keeps the expected count of one about that case alone.
    std::vector<LoadError> errors;
    input::parseBindings(c.json, "bad.json", errors);
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_EQ(errors[0].file, "bad.json");
    EXPECT_EQ(errors[0].path, c.path) << c.json;
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].text();
  }
}

TEST(Bindings, AFaultyControlLeavesTheRestBound) {
  std::vector<LoadError> errors;
  // The unknown key is dropped from the list, so the pad control moves up to index 0.
  const input::Bindings b = input::parseBindings(R"({"buttons": {"Jump": ["key spacebar", "gamepad a"]}})",
                                                 "bad.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_EQ(b.buttons.size(), 1u);
  ASSERT_EQ(b.buttons[0].second.size(), 1u);
  EXPECT_EQ(b.buttons[0].second[0].name, "a");
}

TEST(Bindings, MissingFileIsAnErrorNotACrash) {
  Engine engine;
  InputSystem input(engine);
  const auto errors = input.loadBindings("/nonexistent/bindings.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "/nonexistent/bindings.json");
  // After a failed load the system can still be asked; the name simply reads as not held.
  EXPECT_FALSE(input.held("Fire"));
}

TEST(Bindings, ShippedFileLoadsCleanAndBindsWhatTheGamePolls) {
  Engine engine;
  InputSystem input(engine);
  const auto errors = input.loadBindings(std::string(FO_CONTENT_DIR) + "/input/bindings.json");
  ASSERT_TRUE(errors.empty()) << errors.front().text();

  std::vector<std::string> unknown;
  // An unknown name is logged once only, so one already reported by an earlier test in this
  // process would otherwise go unnoticed here.
  log::forgetOnceKeys();
  log::Sink old = log::setSink([&](log::Level, std::string_view m) { unknown.emplace_back(m); });
  // The results do not matter: asking is what makes an unbound name show up in the log.
  for (const char* name : {"Left", "Right", "Forward", "Back", "Fire", "Fire Mode", "Prone", "Sprint",
                           "Use", "Holster Weapon", "Drop Weapon", "Bullet Time", "Move Object",
                           "Throw Object", "Help", "Pause", "Restart", "Exit", "Select Next Weapon",
                           "Select Previous Weapon", "Select Weapon 0", "Select Weapon 9", "Jump",
                           "Crouch", "Reload", "Zoom", "Lean Left", "Lean Right"})
    input.held(name);
  for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel",
                           "Joystick Move X", "Joystick Move Y"}) input.axis(name);
  // The sink refers to the local list, so the old one must be back before this test returns.
  log::setSink(old);
  // The message is built only on failure, so front() is not reached on an empty list.
  EXPECT_TRUE(unknown.empty()) << unknown.front();
}

}  // namespace
}  // namespace fo::test
