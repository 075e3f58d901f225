/*
 * Loads fixture scenes and small files written to a temporary folder, and checks what the scene
 * manager builds from them. The Scenes fixture registers the components, points a fresh engine at
 * the fixture content and reads the build list, whose order gives the scene indices used
 * throughout. Loads run either at once through loadSceneNow or at the end of a frame through
 * loadScene, and the journal shows which callbacks ran with which labels. The validator tests
 * check the same files without an engine and compare file, path and reason of the errors.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/scene_link.h"
#include "platform/engine/scene_loader.h"
#include "recorder.h"
#include "support/temp_dir.h"

namespace fo::test {
namespace {

class Scenes : public ::testing::Test {
 protected:
  // The journal is shared by the whole program, so lines from earlier tests are dropped before the
  // first load. An unreadable build list stops the test here, since every index after it would be
  // meaningless.
  void SetUp() override {
    registerTestComponents();
    journal().clear();
    engine.scenes().setContentDir(fixtureDir());
    ASSERT_TRUE(engine.scenes().loadBuildList().empty());
  }
  Engine engine;
};

TEST_F(Scenes, LoadResolvesReferencesAndTemplateOverrides) {
  auto errors = engine.scenes().loadSceneNow(0);
  for (auto& e : errors) ADD_FAILURE() << e.text();
  EXPECT_EQ(engine.scenes().currentIndex(), 0);
  EXPECT_EQ(engine.scenes().currentName(), "first");

  Object* level = engine.findByName("Level");
  ASSERT_NE(level, nullptr);
  auto* rec = level->getComponent<Recorder>();
  EXPECT_EQ(rec->target.get(), engine.findByName("Level/Panel", true));
  ASSERT_EQ(rec->list.size(), 2u);
  EXPECT_EQ(rec->list[1].get(), engine.findByName("Manager"));
  EXPECT_FLOAT_EQ(engine.findByName("Gate")->getComponent<Door>()->speed, 2.5f);

  Object* soldier = engine.findByName("Soldier1");
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->tag, "Enemy");
  EXPECT_FLOAT_EQ(soldier->transform().position().x, 5);
  auto* s = soldier->getComponent<Recorder>();
  EXPECT_EQ(s->label, "soldier1") << "the instance's override wins";
  EXPECT_EQ(s->target.get(), soldier->find("Gun/Muzzle")) << "template paths start at its root";
  EXPECT_EQ(s->peer.get(), soldier->find("Gun")->getComponent<Recorder>());
  EXPECT_EQ(soldier->find("Gun")->getComponent<Recorder>()->target.get(), engine.findByName("Gate"))
      << "an override's reference resolves in the scene";
  // Created and enabled only after every field was set.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "soldier1.create"), journal().end());
  // The label is written at the moment of onCreate. Had the callback run before the instance's
  // override was applied, the template's own label would have been journalled as "soldier.create".
  EXPECT_EQ(std::find(journal().begin(), journal().end(), "soldier.create"), journal().end());
}

TEST_F(Scenes, DeferredLoadKeepsSurvivorsAndTimeScale) {
  ASSERT_TRUE(engine.scenes().loadSceneNow(0).empty());
  Object* manager = engine.findByName("Manager");
  auto* levelRec = engine.findByName("Level")->getComponent<Recorder>();
  // Due at 0.5 s of game time. The 120 frames below last 2 s, which at time scale 0.5 is 1 s of
  // game time, so the call would have come due had it outlived its scene.
  levelRec->schedule("Ping", 0.5f);
  engine.setTimeScale(0.5f);

  engine.scenes().loadScene(1);
  EXPECT_EQ(engine.scenes().currentIndex(), 0) << "the load waits for the end of the frame";
  // A reference that turns false once its object is destroyed. A plain pointer could not be tested
  // after the load.
  ObjectRef level = engine.findByName("Level");
  stepFrames(engine, 1);
  EXPECT_EQ(engine.scenes().currentIndex(), 1);
  EXPECT_FALSE(level);
  EXPECT_EQ(engine.findByName("Manager"), manager) << "kept across the load";
  EXPECT_NE(engine.findByName("Other"), nullptr);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.5f);
  EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0, 1e-6);
  stepFrames(engine, 120);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "level.ping"), 0)
      << "a scheduled call dies with its scene";
}

TEST_F(Scenes, APreloadServesItsOwnSceneAlone) {
  SceneManager& scenes = engine.scenes();
  EXPECT_EQ(scenes.preloadScene(99), nullptr);
  const DataDoc* first = scenes.preloadScene(0);
  // Use this document only until the next load, which drops it when another scene is loaded.
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->root()["objects"].isArray());

  // Another scene loads from its own file; the read-ahead one is dropped.
  ASSERT_TRUE(scenes.loadSceneNow(1).empty());
  EXPECT_EQ(scenes.currentName(), "second");
  EXPECT_NE(engine.findByName("Other"), nullptr);
  EXPECT_EQ(engine.findByName("Level"), nullptr);

  // Read ahead again, since the first copy went with the load of scene 1. This time the preloaded
  // scene is the one loaded.
  scenes.preloadScene(0);
  ASSERT_TRUE(scenes.loadSceneNow(0).empty());
  EXPECT_EQ(scenes.currentName(), "first");
  ASSERT_NE(engine.findByName("Level"), nullptr);
  EXPECT_NE(engine.findByName("Soldier1"), nullptr) << "templates resolve as in a load without a preload";
}

// A singleton that outlives loads, as an ad manager or boot object would.
class Keeper : public Component {
 public:
  // Static, so it belongs to the program and not to one engine; a test that sets it must reset it.
  static inline Ref<Keeper> instance;
  static void describe(TypeBuilder<Keeper>& t) { t.name("Keeper"); }
  // The first Keeper takes the instance. A later one finds it taken and its object is removed,
  // which the test sees through dupRef turning false.
  void onCreate() override { claimSingleton(*this, instance); }
  // Counts once before the first wait, so the number is already 1 when startRoutine returns. The
  // int must outlive the routine, which writes to it on each round.
  Routine Count(int* n) {
    for (;;) {
      ++*n;
      co_await wait(0.1f);
    }
  }
};

TEST_F(Scenes, SingletonsSurviveLoadsAndDuplicatesGo) {
  ASSERT_TRUE(engine.scenes().loadSceneNow(0).empty());
  Keeper& first = engine.createObject("Keeper").addComponent<Keeper>();
  Keeper& duplicate = engine.createObject("Keeper2").addComponent<Keeper>();
  // Taken while the duplicate's object still exists, so that its removal can be seen later without
  // touching a dead reference.
  ObjectRef dupRef = &duplicate.object();
  EXPECT_EQ(Keeper::instance.get(), &first);

  int kept = 0, dropped = 0;
  first.startRoutine("Count", first.Count(&kept));
  auto* level = engine.findByName("Level")->getComponent<Recorder>();
  Keeper& doomed = level->object().addComponent<Keeper>();  // a duplicate on a scene object
  (void)doomed;
  // The routine belongs to the component that starts it, not to the one whose method made it. It
  // is first.Count, but it ends with Level, so its counter stays at the 1 it reached at the start.
  level->startRoutine("Count", first.Count(&dropped));  // a routine owned by a scene component
  engine.scenes().loadScene(1);
  stepFrames(engine, 60);
  EXPECT_FALSE(dupRef);
  EXPECT_EQ(Keeper::instance.get(), &first);
  // 60 frames are 1 s, room for about ten rounds of 0.1 s; asking for more than 5 leaves a margin
  // and still proves that the routine ran on after the load in the first frame.
  EXPECT_GT(kept, 5) << "the kept object's routine goes on across the load";
  EXPECT_EQ(dropped, 1) << "a scene component's routine dies with the load";
  // The instance would otherwise carry over from this test's engine into whatever runs next.
  Keeper::instance.reset();
}

TEST_F(Scenes, RuntimeInstantiationGivesFreshReferences) {
  ASSERT_TRUE(engine.scenes().loadSceneNow(1).empty());
  std::string why;
  auto t = engine.scenes().findTemplate("soldier", &why);
  ASSERT_TRUE(t) << why;
  Object* a = engine.instantiate(*t, {1, 2, 3}, math::identity());
  Object* b = engine.instantiate(*t, {4, 5, 6}, math::identity());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->getComponent<Recorder>()->target.get(), a->find("Gun/Muzzle"));
  EXPECT_EQ(b->getComponent<Recorder>()->target.get(), b->find("Gun/Muzzle"));
  // The instance stands unturned at z 6 and the muzzle 1 further along, hence 7. A pose taken over
  // from the first instance, at z 3, would give 4.
  EXPECT_NEAR(b->find("Gun/Muzzle")->transform().position().z, 7, 1e-5);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "soldier.create"), 2);
}

// Later instances are copies of the first one's tree; a template that
// reaches into the scene is read anew each time, so each instance finds the
// scene as it is then, and one with errors reports them every time.
TEST(Instances, ATemplateReachingIntoTheSceneFindsTheSceneOfItsDay) {
  registerTestComponents();
  TempDir dir;
  // The leading slash makes "/Marker" a path from the scene, not from the template's root, and "."
  // is the object itself, so peer resolves to this same Recorder.
  dir.write("templates/aimer.json",
            R"({"name": "Aimer", "components": [{"type": "Recorder", "target": "/Marker", "peer": "."}]})");
  dir.write("templates/broken.json", R"({"name": "Broken", "components": [{"type": "Recorder", "ticks": 1}]})");
  Engine engine;
  engine.scenes().setContentDir(dir.path().string());
  std::string why;
  auto aimer = engine.scenes().findTemplate("aimer", &why);
  auto broken = engine.scenes().findTemplate("broken", &why);
  ASSERT_TRUE(aimer && broken) << why;
  // Null means that no ready tree is held for copying. A copy would carry a target already
  // resolved to the first round's marker.
  EXPECT_EQ(engine.scenes().prototypeOf(*aimer), nullptr);
  // The second round is the real check: its marker is a new object, and a reference kept from the
  // first round would miss it.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Object& marker = engine.createObject("Marker");
    Object* a = engine.instantiate(*aimer, {0, 0, 0}, math::identity());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getComponent<Recorder>()->target.get(), &marker);
    EXPECT_EQ(a->getComponent<Recorder>()->peer.get(), a->getComponent<Recorder>());
    std::vector<LoadError> errors;
    engine.scenes().instantiate(*broken, {0, 0, 0}, math::identity(), nullptr, &errors);
    EXPECT_EQ(errors.size(), 1u) << "an unknown field, told at each instance";
    engine.destroy(&marker);
    // Run a frame after the destroy so that the old marker is gone before the next round makes
    // another of the same name; otherwise "/Marker" could match either.
    engine.frame(0.01f);
  }
}

TEST_F(Scenes, TemplateNamesCannotLeaveTheContentFolder) {
  std::string why;
  // Joined to the templates folder, this name would lead into scenes/first. The reason is checked
  // as well, so that a mere "file not found" does not pass for a refusal of the name.
  EXPECT_FALSE(engine.scenes().findTemplate("../scenes/first", &why));
  EXPECT_NE(why.find("bad template name"), std::string::npos);
}

TEST(BuildList, SceneNamesCannotLeaveTheContentFolder) {
  TempDir dir;
  // A well-formed scene at the very place the bad name points to: from content/scenes,
  // "../../outside/evil" arrives here. A refusal therefore cannot come from a missing or broken
  // file.
  dir.write("outside/evil.json", R"({"objects": []})");
  dir.write("content/scenes/first.json", R"({"objects": []})");
  // Entry 0 is good. Entries 1 to 3 are a path out of the folder, a name with a zero character
  // inside it, and an empty name.
  dir.write("content/scenes/build.json", R"({"scenes": ["first", "../../outside/evil", "first\u0000", ""]})");
  Engine engine;
  engine.scenes().setContentDir((dir / "content").string());
  const auto errors = engine.scenes().loadBuildList();
  ASSERT_EQ(errors.size(), 3u);
  for (size_t i = 0; i < errors.size(); ++i) {
    // Error i belongs to entry i + 1 because entry 0 is accepted. A refused entry has an empty
    // path, so loading by its index fails instead of opening something.
    EXPECT_EQ(errors[i].path, "/scenes/" + std::to_string(i + 1));
    EXPECT_NE(errors[i].reason.find("letters, digits"), std::string::npos) << errors[i].text();
    EXPECT_EQ(engine.scenes().scenePath(static_cast<int>(i + 1)), "");
  }
  EXPECT_FALSE(engine.scenes().loadSceneNow(1).empty()) << "nothing outside is loaded";
}

TEST_F(Scenes, DeeplyNestedChildrenAreRefusedWithFileAndPath) {
  TempDir dir;
  // Builds `depth` objects inside one another around a leaf. Depth 2 gives n holding n holding
  // leaf: each opening piece is closed by one "]}", and the last "]}" closes the objects list and
  // the document.
  auto nested = [](int depth) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    text += "{\"name\": \"leaf\"}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
  };
  // Past the reader's limit the file is refused whole; within it, past the
  // loader's, the object at the limit is named.
  for (int depth : {20000, FileLoader::kMaxObjectDepth + 10}) {
    const std::string file = dir.write("deep.json", nested(depth));
    auto errors = engine.scenes().loadSceneFileNow(file);
    ASSERT_FALSE(errors.empty()) << depth;
    EXPECT_EQ(errors[0].file, file);
    // The path of an object this deep is very long, so the failure message shows just its first
    // 300 characters.
    EXPECT_NE(errors[0].text().find("nested deeper"), std::string::npos) << errors[0].text().substr(0, 300);
    EXPECT_NE(errors[0].text().find("/objects/0/children/0/children/0"), std::string::npos);
  }
}

TEST(Validator, ReportsEveryErrorWithFileJsonPathAndReason) {
  registerTestComponents();
  const std::string file = fixtureDir() + "/bad/errors.json";
  auto errors = validateFile(fixtureDir(), file, false);
  struct Want {
    const char* path;
    const char* reason;
  };
  // One fault per object, with the object's index in the path. All seven must come out of a single
  // run, so the validator has to go on after an error and not stop at the first.
  const Want wants[] = {
      {"/objects/0/components/0/type", "unknown component \"NoSuchComponent\""},
      {"/objects/1/components/0/colour", "unknown field \"colour\" on Recorder"},
      {"/objects/2/components/0/speed", "expected a number, found string"},
      {"/objects/3/components/0", "missing required reference \"panel\""},
      {"/objects/4/components/0/target", "no object at \"Nowhere/At/All\""},
      {"/objects/5/name", "duplicate name \"A\" among siblings"},
      {"/objects/6/template", "missing_template"},
  };
  for (const Want& w : wants) {
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const LoadError& e) {
      return e.file == file && e.path == w.path && e.reason.find(w.reason) != std::string::npos;
    });
    EXPECT_TRUE(found) << "missing: " << w.path << ": " << w.reason;
  }
  // Equal sizes rule out extra errors, such as a second report that merely follows from the first
  // fault.
  EXPECT_EQ(errors.size(), std::size(wants));
  for (auto& e : errors) SCOPED_TRACE(e.text());
}

TEST(Validator, SyntaxErrorNamesTheFile) {
  const std::string file = fixtureDir() + "/bad/syntax.json";
  auto errors = validateFile(fixtureDir(), file, false);
  // A file that cannot be parsed gives this one error and nothing about its contents, so the test
  // needs no registered components.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, file);
  EXPECT_NE(errors[0].reason.find("line "), std::string::npos) << errors[0].reason;
  EXPECT_NE(errors[0].reason.find("syntax error"), std::string::npos) << errors[0].reason;
}

TEST(Validator, GoodFixturesAreClean) {
  registerTestComponents();
  // The fixture folder also holds bad/, with files that are wrong on purpose. They must stay out
  // of the folders validateContent walks, or this test fails.
  auto errors = validateContent(fixtureDir());
  for (auto& e : errors) ADD_FAILURE() << e.text();
}

}  // namespace
}  // namespace fo::test

namespace fo::test {
namespace {

TEST(SceneLinkOp, LoadsByIndexAfterTheFrameAndIgnoresUnknownIndices) {
  Engine engine;
  registerTestComponents();
  engine.scenes().setContentDir(fixtureDir());
  ASSERT_TRUE(engine.scenes().loadBuildList().empty());
  ASSERT_TRUE(engine.scenes().loadSceneNow(0).empty());
  Object& button = engine.createObject("Button");
  button.addComponent<SceneLink>();
  std::vector<std::string> logged;
  // The sink writes into the local `logged`, so the old one has to be put back before the test
  // returns.
  auto old = log::setSink([&](log::Level, std::string_view m) { logged.emplace_back(m); });
  // The result is 1 although the index is unknown: the op was found and called, and the bad index
  // shows only as one logged line.
  EXPECT_EQ(button.call("LoadScene", 7), 1);
  stepFrames(engine, 1);
  EXPECT_EQ(engine.scenes().currentIndex(), 0) << "an unknown index loads nothing";
  EXPECT_EQ(logged.size(), 1u);
  button.call("LoadScene", 1);
  stepFrames(engine, 1);
  log::setSink(old);
  EXPECT_EQ(engine.scenes().currentIndex(), 1);
}

}  // namespace
}  // namespace fo::test
