/*
 * Checks how JSON clip files become playable clips, from single faults up to whole scenes. Small
 * files are written into a scratch folder and loaded directly or through the engine's scene
 * loader, and the collected errors are compared by place and reason. Tests that load good clips
 * then step the engine and read transforms, so a clip that parses but moves nothing also fails.
 * The last test does this with the game's real content folder.
 */
#include <filesystem>

#include "anim_fixture.h"
#include "platform/anim/anim_components.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/scene.h"

namespace fo::test {
namespace {

// One faulty clip and the first error it must give. The name serves three times: as the file name
// under anims, as the name handed to the loader and as the test's suffix, so it must be unique and
// hold only letters, digits or underscores.
struct BadClip {
  const char* name;
  const char* text;
  const char* path;    // JSON path of the fault
  const char* reason;  // part of the message
  friend void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }
};

class BadClips : public ::testing::TestWithParam<BadClip> {};

TEST_P(BadClips, NameTheFileThePathAndTheReason) {
  const BadClip c = GetParam();
  ScratchDir dir(c.name);
  const std::string file = dir.write(std::string("anims/") + c.name + ".json", c.text);
  std::vector<LoadError> errors;
  EXPECT_EQ(loadClipFile(dir.path, c.name, errors), nullptr);
  // Stops here when the list is empty, because the lines below read its first entry. Later entries
  // are not looked at, so a clip may report more than one fault.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].file, file);
  EXPECT_EQ(errors[0].path, c.path);
  EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].reason;
}

// The path is empty when the document as a whole is at fault, as with bad syntax or an absent
// length. In "backwards" the second key's time 0.2 comes after 0.5, so the path ends in keys/1/0:
// key 1, element 0, the time. In "latekey" 1.5 lies past the length of 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClips,
    ::testing::Values(
        BadClip{"syntax", "{\"name\": ", "", "syntax error"},
        BadClip{"nolength", R"({"name": "A"})", "", "\"length\""},
        BadClip{"zerolength", R"({"name": "A", "length": 0})", "/length", "> 0"},
        BadClip{"misspelt", R"({"name": "A", "length": 1, "lenght": 2})", "/lenght", "unknown field"},
        BadClip{"wrap", R"({"name": "A", "length": 1, "wrap": "forever"})", "/wrap", "\"pingpong\""},
        BadClip{"property", R"({"name": "A", "length": 1, "tracks": [{"property": "colour", "keys": [[0, 0, 0, 0]]}]})",
                "/tracks/0/property", "\"rotation\""},
        BadClip{"shortkey", R"({"name": "A", "length": 1, "tracks": [{"property": "scale", "keys": [[0, 1, 1, 1], [1, 2, 2]]}]})",
                "/tracks/0/keys/1", "four numbers"},
        BadClip{"latekey", R"({"name": "A", "length": 1, "tracks": [{"property": "scale", "keys": [[1.5, 1, 1, 1]]}]})",
                "/tracks/0/keys/0/0", "length"},
        BadClip{"backwards", R"({"name": "A", "length": 1, "tracks": [{"property": "scale", "keys": [[0.5, 1, 1, 1], [0.2, 1, 1, 1]]}]})",
                "/tracks/0/keys/1/0", "backwards"},
        BadClip{"noop", R"({"name": "A", "length": 1, "events": [{"time": 0.5}]})", "/events/0", "\"op\""},
        BadClip{"objectarg", R"({"name": "A", "length": 1, "events": [{"time": 0.5, "op": "Say", "arg": {"object": "X"}}]})",
                "/events/0/arg", "expected none"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ClipFiles, AMissingFileOrAPathForANameIsRefused) {
  ScratchDir dir("missing");
  // No clip file exists for any of these, but the second and third also contain separators and the
  // last is empty. Each must give a null clip and exactly one error, so the list is made afresh
  // for every name.
  for (const char* name : {"absent", "../anims/absent", "a/b", ""}) {
    std::vector<LoadError> errors;
    EXPECT_EQ(loadClipFile(dir.path, name, errors), nullptr) << name;
    ASSERT_EQ(errors.size(), 1u) << name;
  }
  std::vector<LoadError> errors;
  loadClipFile(dir.path, "../x", errors);
  EXPECT_NE(errors[0].reason.find("plain word"), std::string::npos);
}

// A scene whose soldier names a clip file, a broken clip file and a clip
// written inline: the faults carry the scene's place and the clip's.
TEST(ClipFiles, SceneReferencesLoadClipsAndReportTheirFaults) {
  registerAnimComponents();
  ScratchDir dir("scene");
  dir.write("anims/step.json", R"({"name": "Step", "length": 1, "wrap": "loop",
      "tracks": [{"path": "LegL", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 0, 1]]}]})");
  dir.write("anims/broken.json", R"({"name": "Broken", "length": 1, "tracks": [{"property": "spin", "keys": []}]})");
  // The clip list mixes two file names with an inline clip whose only key has three numbers where
  // four are needed. Each fault must be tied to its own index, while the good clip at index 0
  // still loads and plays.
  const std::string scene = dir.write("level.json", R"({"name": "level", "objects": [
      {"name": "Soldier", "children": [{"name": "LegL"}],
       "components": [{"type": "ClipPlayer", "clips": ["step", "broken",
           {"name": "Inline", "length": 1, "tracks": [{"property": "scale", "keys": [[0, 1, 1]]}]}]}
       ]},
      {"name": "Runner", "children": [{"name": "LegL"}],
       "components": [{"type": "Animator", "states": [{"name": "Walk", "clip": "step", "speed": 2}],
          "transitions": [{"from": "Walk", "to": "Walk"}]}]}]})");
  Engine engine;
  engine.scenes().setContentDir(dir.path);
  const std::vector<LoadError> errors = engine.scenes().loadSceneFileNow(scene);

  auto findError = [&](std::string_view path) -> const LoadError* {
    for (const LoadError& e : errors)
      if (e.path == path) return &e;
    return nullptr;
  };
  // A fault inside a referenced clip file is filed under the scene, at the entry that names the
  // clip; the clip file and the path within it are carried in the reason text.
  const LoadError* broken = findError("/objects/0/components/0/clips/1");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->file, scene);
  EXPECT_NE(broken->reason.find(dir.path + "/anims/broken.json: /tracks/0/property"), std::string::npos)
      << broken->reason;
  EXPECT_NE(findError("/objects/0/components/0/clips/2/tracks/0/keys/0"), nullptr) << "inline faults in place";
  EXPECT_NE(findError("/objects/1/components/0/transitions/0"), nullptr) << "a transition with no condition";

  Object* soldier = engine.findByName("Soldier");
  ASSERT_NE(soldier, nullptr);
  auto* player = soldier->getComponent<ClipPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying("Step")) << "plays its first clip by itself";
  EXPECT_EQ(player->state("Broken"), nullptr);
  // Thirty frames are half a second, so LegL, moving from z 0 to 1 in one second, stands at 0.5.
  // The Runner's state plays the same clip at speed 2 and covers 0.5 * 2 = 1 whole length; its
  // normalised time reads 1 and not 0 although the clip loops.
  stepFrames(engine, 30);
  EXPECT_NEAR(soldier->find("LegL")->transform().localPosition().z, 0.5f, 1e-3);
  auto* animator = engine.findByName("Runner")->getComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->isInState("Walk"));
  EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-3) << "the state's speed of 2";
}

// Joined clips play as one under the first one's name: its tracks and the
// others' move together, for the longest one's length; a bad part or a
// stray key is a fault at the join's place.
TEST(ClipFiles, JoinedClipsPlayAsOne) {
  registerAnimComponents();
  ScratchDir dir("join");
  dir.write("anims/tilt.json", R"({"name": "Reload", "length": 1, "wrap": "once",
      "tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 0, -1, 0]]}],
      "events": [{"time": 0.5, "op": "Step"}]})");
  dir.write("anims/mag.json", R"({"name": "mag", "length": 2, "wrap": "loop",
      "tracks": [{"path": "Mag", "property": "position", "keys": [[0, 0, 0, 0], [2, 0, 0, 4]]}]})");
  const std::string scene = dir.write("level.json", R"({"name": "level", "objects": [
      {"name": "Gun", "children": [{"name": "Mag"}],
       "components": [{"type": "ClipPlayer", "playAutomatically": false,
                       "clips": [{"join": ["tilt", "mag"]}, {"join": ["tilt", "absent"]}, {"join": []},
                                 {"join": ["tilt"], "speed": 2}]}]}]})");
  Engine engine;
  engine.scenes().setContentDir(dir.path);
  const std::vector<LoadError> errors = engine.scenes().loadSceneFileNow(scene);
  std::vector<std::string> places;
  for (const LoadError& e : errors) places.push_back(e.path);
  // Compares the whole list, so order counts and an extra fault fails too; the good join at index
  // 0 must give none.
  EXPECT_EQ(places, (std::vector<std::string>{"/objects/0/components/0/clips/1/join/1",
                                              "/objects/0/components/0/clips/2/join",
                                              "/objects/0/components/0/clips/3"}));

  Object* gun = engine.findByName("Gun");
  ASSERT_NE(gun, nullptr);
  auto& hooks = gun->addComponent<Hooks>();
  auto* player = gun->getComponent<ClipPlayer>();
  ASSERT_TRUE(player->play("Reload"));
  EXPECT_EQ(player->state("Reload")->clip()->length, 2);
  EXPECT_EQ(player->state("Reload")->clip()->wrap, WrapMode::Once) << "the first one's wrap";
  // One second in, the first part's y has reached its last key at -1, while Mag is half way
  // through its two seconds, at 4 * 1 / 2 = 2. The event at 0.5 has been passed once.
  stepFrames(engine, 60);
  EXPECT_NEAR(gun->transform().localPosition().y, -1, 1e-3);
  EXPECT_NEAR(gun->find("Mag")->transform().localPosition().z, 2, 1e-2) << "the part moves in the same clip";
  EXPECT_EQ(hooks.steps, 1) << "the first one's hooks fire";
}

// The game's own clips load, and the soldier's legs swing against each other.
TEST(ClipFiles, TheGamesClipsLoadAndTheWalkSwingsTheLegs) {
  const std::string content = FO_CONTENT_DIR;
  int count = 0;
  // Takes every entry in the folder for a clip and uses its stem as the clip name, so a stray file
  // or subfolder there fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(content + "/anims")) {
    std::vector<LoadError> errors;
    const std::string name = entry.path().stem().string();
    EXPECT_NE(loadClipFile(content, name, errors), nullptr) << name;
    for (const LoadError& e : errors) ADD_FAILURE() << e.text();
    ++count;
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(count, 0);

  std::vector<LoadError> errors;
  ClipPtr walk = loadClipFile(content, "soldier_walk", errors);
  ASSERT_NE(walk, nullptr);
  Engine engine;
  Object& soldier = engine.createObject("Soldier");
  for (const char* part : {"LegL", "LegR", "ArmL", "ArmR"}) engine.createObject(part, &soldier);
  ClipPlayer& p = soldier.addComponent<ClipPlayer>();
  p.addClip(walk);
  p.play(walk->name);
  stepFrames(engine, static_cast<int>(walk->length * 60 / 4));  // a quarter stride
  const float left = soldier.find("LegL")->transform().localEulerAngles().x;
  const float right = soldier.find("LegR")->transform().localEulerAngles().x;
  // The difference is taken as an angle, so 350 and 10 count as 20 apart and not 340; its sign is
  // dropped because either leg may lead.
  EXPECT_GT(std::abs(math::deltaAngle(left, right)), 20) << left << " " << right;
  EXPECT_GT(std::abs(math::deltaAngle(soldier.find("ArmL")->transform().localEulerAngles().x,
                                      soldier.find("ArmR")->transform().localEulerAngles().x)), 10);
}

}  // namespace
}  // namespace fo::test
