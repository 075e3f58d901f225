// The level scene check on a small content folder: a scene one level plays
// in lacks spawn slots and a waypoint its soldiers patrol to, the others
// hold all they need.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/level_scene_check.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

// A scene whose roster lists `slots` spawn points, six soldiers and six
// zombies, with objects of the given names.
std::string scene(int slots, const std::string& names) {
  std::string points;
  for (int i = 0; i < slots; ++i) points += std::string(i ? "," : "") + "\"/Spawn\"";
  const std::string six = R"("guard","guard","guard","guard","guard","guard")";
  return R"({"name": "s", "objects": [{"name": "Roster", "components": [{"type": "EnemiesManager",
      "instantiatePoint": [)" + points + R"(], "enemies": [)" + six + R"(], "skeletonArmy": [)" + six +
         R"(]}]}, {"name": "Spawn"}, {"name": "Route", "children": [)" + names + "]}]}";
}

TEST(LevelSceneCheck, NamesTheSceneFieldAndLevelThatFallShort) {
  const fo::test::TempDir dir;
  dir.write("scenes/build.json",
            R"({"scenes": ["boot", "menu", "short", "good", "good", "good", "good", "good", "good"]})");
  dir.write("scenes/boot.json", R"({"name": "boot", "objects": []})");
  dir.write("scenes/menu.json", R"({"name": "menu", "objects": []})");
  dir.write("scenes/good.json", scene(6, R"({"name": "Waypoint0"}, {"name": "Waypoint1"})"));
  dir.write("scenes/short.json", scene(3, R"({"name": "Waypoint0"})"));
  // The patrol comes from the template the soldier's template builds on.
  dir.write("templates/guard.json", R"({"template": "guard_base", "name": "Guard"})");
  dir.write("templates/guard_base.json",
            R"({"name": "GuardBase", "components": [{"type": "EnemyAIManager", "movementStringPoint": ["Waypoint0", "Waypoint1"]}]})");

  const auto errors = checkLevelScenes(dir.path().string());
  ASSERT_EQ(errors.size(), 2u);
  const std::string shortScene = (dir / "scenes/short.json").string();
  EXPECT_EQ(errors[0].file, shortScene);
  EXPECT_EQ(errors[0].path, "/objects/0/components/0/instantiatePoint");
  EXPECT_NE(errors[0].reason.find("holds 3 entries; level 1 places up to 6"), std::string::npos) << errors[0].reason;
  EXPECT_EQ(errors[1].file, shortScene);
  EXPECT_NE(errors[1].reason.find("\"Waypoint1\""), std::string::npos) << errors[1].reason;
}

TEST(LevelSceneCheck, ATemplateNameThatIsAPathIsNeverOpened) {
  const fo::test::TempDir dir;
  const std::string names = R"({"name": "Waypoint0"})";
  std::string roster = scene(6, names);
  roster.replace(roster.find("\"guard\""), 7, "\"../outside/evil\"");
  dir.write("scenes/build.json", R"({"scenes": ["s", "s", "s", "s", "s", "s", "s", "s", "s"]})");
  dir.write("scenes/s.json", roster);
  dir.write("templates/guard.json",
            R"({"name": "G", "components": [{"type": "EnemyAIManager", "movementStringPoint": ["Waypoint0"]}]})");
  // Were it opened, its patrol would be reported missing from the scene.
  dir.write("outside/evil.json",
            R"({"name": "E", "components": [{"type": "EnemyAIManager", "movementStringPoint": ["Outside"]}]})");
  for (const fo::LoadError& e : checkLevelScenes(dir.path().string()))
    EXPECT_EQ(e.reason.find("Outside"), std::string::npos) << e.text();
}

}  // namespace
}  // namespace game::test
