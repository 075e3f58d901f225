// Sources from scene data: the clip field takes plain recipe names only.
#include "audio_fixtures.h"
#include "platform/engine/type_info.h"

namespace fo::test {
namespace {

// Writes a one-object scene for each case, loads it and looks either at the AudioSource that
// results or at the single error. A clip must be null or the plain name of a recipe in the sounds
// folder of the content directory, so both folders are set up before the first load. No audio
// system is needed, as the name is checked while loading.
TEST(SoundField, SceneDataNamesARecipeOrIsAnError) {
  registerAudioComponents();
  TempDir dir;
  dir.write("sounds/shot.json", R"({"duration": 0.1, "layers": [{"type": "noise"}]})");
  // The clip goes in as raw JSON, so each case brings its own quotes and can also pass null or a
  // number.
  auto scene = [&](const std::string& clip) {
    return dir.write("scene.json", R"({"name": "t", "objects": [{"name": "Gun", "components": [
        {"type": "AudioSource", "clip": )" + clip + R"(, "volume": 0.3, "spatialBlend": 1, "playOnAwake": false}]}]})");
  };
  Engine engine;
  engine.scenes().setContentDir(dir.path().string());

  struct Case { std::string clip, error; } cases[] = {
      {R"("shot")", ""},
      {"null", ""},
      {R"("../shot")", "not a plain word"},
      {R"("sounds/shot")", "not a plain word"},
      {R"("shoot")", "no sound recipe"},
      {"3", "expected a sound name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    const auto errors = engine.scenes().loadSceneFileNow(scene(c.clip));
    if (c.error.empty()) {
      ASSERT_TRUE(errors.empty()) << errors[0].text();
      auto* s = engine.findByName("Gun")->getComponent<AudioSource>();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->clip.name, c.clip == "null" ? "" : "shot");
      EXPECT_FLOAT_EQ(s->volume, 0.3f);
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].path, "/objects/0/components/0/clip");
      EXPECT_NE(errors[0].reason.find(c.error), std::string::npos) << errors[0].text();
    }
  }
}

}  // namespace
}  // namespace fo::test
