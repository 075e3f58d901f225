// Recipes: the game's own render well, faulty ones say where and why.
#include <algorithm>
#include <cmath>
#include <set>

#include "audio_fixtures.h"
#include "platform/audio/synth.h"

namespace fo::test {
namespace {

// Turns recipe text or files into samples and checks them by simple measures: the sum of squares
// computed here, zero crossings, steps between neighbouring samples and stretches of exact
// silence. Recipes that should work go through renderText() or loadRecipe() and must give no
// errors. Faulty ones go through parseRecipe() and must name the file, the JSON path and the
// reason. The last test repeats this one level up, where ClipLibrary turns a fault into a log line
// and an empty clip.
double energy(const std::vector<float>& s) {
  double e = 0;
  for (float x : s) e += double(x) * x;
  return e;
}

// Errors are reported with EXPECT, so a faulty recipe marks the test as failed but rendering still
// goes on with whatever was parsed.
Clip renderText(const std::string& json) {
  synth::Recipe r;
  const auto errors = synth::parseRecipe(*DataDoc::parse(json, "test.json"), r);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].text());
  return synth::render(r, "test");
}

TEST(GameRecipes, EveryRecipeIsThereAndRendersTheSameTwiceWithItsDurationAndSound) {
  const std::string dir = std::string(FO_CONTENT_DIR) + "/sounds";
  const char* expected[] = {"gunshot_rifle", "gunshot_pistol", "gunshot_shotgun", "gunshot_sniper",
                            "gunshot_silenced_1", "gunshot_silenced_2", "gunshot_silenced_3", "empty_click",
                            "reload_mag", "reload_shell", "draw_weapon", "footstep", "bullet_hit", "headshot",
                            "death", "explosion", "ui_click", "pickup", "win_jingle", "lose_jingle",
                            "zombie_growl", "music_loop"};
  // The fixed list makes a missing file fail at loading, which a scan of the folder alone would
  // not notice; the set keeps a name found both ways from being tested twice.
  std::set<std::string> names(std::begin(expected), std::end(expected));
  for (const auto& entry : std::filesystem::directory_iterator(dir))  // and any recipe added since
    if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    synth::Recipe r;
    const auto errors = synth::loadRecipe(dir + "/" + name + ".json", r);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    const Clip a = synth::render(r, name), b = synth::render(r, name);
    EXPECT_EQ(a.samples, b.samples) << "deterministic";
    EXPECT_EQ(a.sampleRate, 44100);
    EXPECT_NEAR(a.length(), r.duration, 1.0 / 44100);
    // Dividing by the sample count gives the mean square, so the limit 1e-4 is an RMS of 0.01 and
    // does not depend on the length of the recipe.
    EXPECT_GT(energy(a.samples) / a.samples.size(), 1e-4) << "audible";
    const auto peak = std::max_element(a.samples.begin(), a.samples.end(),
                                       [](float x, float y) { return std::fabs(x) < std::fabs(y); });
    EXPECT_LE(std::fabs(*peak), 1.0f);
  }
}

TEST(Synthesis, ToneHasItsPitchAndTheSweepEndsWhereItSays) {
  auto crossings = [](const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    // Counts sign changes between neighbours; a sample of exactly 0 counts as positive. A wave
    // crosses twice per cycle, so 440 Hz over one second gives 880.
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
  };
  const Clip steady = renderText(R"({"duration": 1, "layers": [{"type": "tone", "frequency": 440}]})");
  EXPECT_NEAR(crossings(steady.samples, 0, 44100), 880, 2);
  const Clip sweep = renderText(
      R"({"duration": 1, "layers": [{"type": "tone", "wave": "saw", "frequency": 1000, "endFrequency": 100}]})");
  // The last tenth of a second is near 100 Hz: about 21 crossings.
  EXPECT_NEAR(crossings(sweep.samples, 39690, 44100), 2 * 0.1 * 110, 6);
}

TEST(Synthesis, FiltersShapeTheSpectrum) {
  // Difference of neighbouring samples: a rough measure of high-frequency content.
  auto roughness = [](const Clip& c) {
    double d = 0;
    for (size_t i = 1; i < c.samples.size(); ++i) d += std::fabs(c.samples[i] - c.samples[i - 1]);
    return d;
  };
  // Left open inside the filter list: each use adds its filter, or none, and closes the brackets.
  // The shared seed gives the three renders the same noise, so that only the filter differs.
  const std::string head = R"({"duration": 0.5, "seed": 5, "layers": [{"type": "noise", "filters": [)";
  const double raw = roughness(renderText(head + "]}]}"));
  const double low = roughness(renderText(head + R"({"type": "lowpass", "cutoff": 500}]}]})"));
  const double high = roughness(renderText(head + R"({"type": "highpass", "cutoff": 8000}]}]})"));
  EXPECT_LT(low, raw * 0.2);
  EXPECT_GT(high, low * 5);
  // A q of 20 at 1000 Hz leaves a band about 50 Hz wide.
  const Clip ring = renderText(
      R"({"duration": 0.5, "layers": [{"type": "noise", "filters": [{"type": "bandpass", "cutoff": 1000, "q": 20}]}]})");
  EXPECT_GT(energy(ring.samples), 0) << "a narrow band still passes";
}

TEST(Synthesis, RepeatsLandOnTheirBeatAndWrapClosesTheLoop) {
  // The two bursts run from 0.5 to 1.1 s and from 0.75 to 1.35 s in a clip of 1 s. Wrapped, their
  // tails cover the first 0.1 and 0.35 s, so silence is left only between 0.35 s and the first
  // beat at 0.5 s.
  const std::string clicks = R"({"duration": 1, "wrap": WRAP, "layers": [{"type": "noise", "start": 0.5,
      "length": 0.6, "repeat": {"count": 2, "interval": 0.25}}]})";
  auto render = [&](const char* wrap) {
    std::string text = clicks;
    // The search is case-sensitive, so it finds the placeholder and not the "wrap" key before it.
    text.replace(text.find("WRAP"), 4, wrap);
    return renderText(text);
  };
  const Clip plain = render("false");
  const Clip wrapped = render("true");
  auto silent = [](const Clip& c, float from, float to) {
    for (size_t i = size_t(from * 44100); i < size_t(to * 44100); ++i)
      if (c.samples[i] != 0) return false;
    return true;
  };
  EXPECT_TRUE(silent(plain, 0, 0.5f)) << "nothing before the first beat";
  EXPECT_FALSE(silent(plain, 0.5f, 0.51f));
  EXPECT_FALSE(silent(wrapped, 0, 0.1f)) << "the tail past the end comes in at the start";
  EXPECT_TRUE(silent(wrapped, 0.36f, 0.49f)) << "the wrapped tails end at 0.1 and 0.35 s";
}

struct BadRecipe {
  const char* text;
  const char* path;    // JSON path of the fault ("" is the whole file)
  const char* reason;  // part of the message
};

// Only the first error of each recipe is compared. The row with 256 repeats of 30 s asks for 7680
// s of sound and is refused at the layer list as a whole, not at one of its fields.
TEST(RecipeErrors, NameTheFieldTheFaultAndTheReason) {
  const BadRecipe cases[] = {
      {R"({"layers": [{"type": "noise"}]})", "", "missing field 'duration'"},
      {R"({"duration": 0.5, "layers": [{"type": "tone", "wave": "sawtooth"}]})", "/layers/0/wave", "expected one of sine, square, saw, triangle"},
      {R"({"duration": 0.5, "layers": [{"type": "tone", "frequency": "high"}]})", "/layers/0/frequency", "expected a number"},
      {R"({"duration": 0.5, "layers": [{"type": "tone", "frequency": 30000}]})", "/layers/0/frequency", "out of range"},
      {R"({"duration": 0.5, "layers": [{"type": "noise", "colour": "pink"}]})", "/layers/0/colour", "unknown field 'colour'"},
      {R"({"duration": 0.5, "layers": [{"type": "noise", "filters": [{"type": "lowpass"}]}]})", "/layers/0/filters/0", "missing field 'cutoff'"},
      {R"({"duration": 0.5, "layers": [{"type": "noise", "envelope": {"type": "exp"}}]})", "/layers/0/envelope", "decay above 0"},
      {R"({"duration": 0.5, "layers": [{"type": "tone", "notes": [220, -1]}]})", "/layers/0/notes/1", "expected a frequency"},
      {R"({"duration": 60, "layers": [{"type": "noise"}]})", "/duration", "out of range"},
      {R"({"duration": 30, "layers": [{"type": "noise", "length": 30, "repeat": {"count": 256, "interval": 0.1}}]})", "/layers", "at most"},
      {R"({"duration": 0.5, "layers": []})", "/layers", "1 to 64 layers"},
      {R"({"duration": 0.5, "layers": [)", "", "test.json"},
  };
  for (const BadRecipe& c : cases) {
    SCOPED_TRACE(c.text);
    synth::Recipe r;
    // Text that breaks off still gives a document to dereference; its syntax error comes out of
    // parseRecipe() with an empty path.
    const auto errors = synth::parseRecipe(*DataDoc::parse(c.text, "test.json"), r);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "test.json");
    EXPECT_EQ(errors[0].path, c.path);
    EXPECT_NE(errors[0].text().find(c.reason), std::string::npos) << errors[0].text();
  }
}

TEST(ClipLibraryErrors, ABadRecipeIsToldOnceAndPlaysAsSilence) {
  TempDir dir;
  const std::string file =
      dir.write("sounds/broken.json", R"({"duration": 0.5, "layers": [{"type": "tone", "wave": 3}]})");
  dir.write("sounds/good.json", R"({"duration": 0.25, "layers": [{"type": "noise"}]})");
  ClipLibrary library((dir.path() / "sounds").string());
  LogCatcher log;

  const auto clip = library.get("broken");
  EXPECT_TRUE(clip->samples.empty());
  // ASSERT, because the next line reads the first entry.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(file + ": /layers/0/wave: expected one of"), std::string::npos) << log.all();
  library.get("broken");
  EXPECT_EQ(log.lines.size(), 1u) << "told once";

  EXPECT_TRUE(library.get("missing")->samples.empty());
  EXPECT_NE(log.all().find("missing.json"), std::string::npos);
  EXPECT_TRUE(library.get("../good")->samples.empty()) << "a path is not a sound name";
  // 0.25 s at 44100 samples per second is 11025.
  EXPECT_EQ(library.get("good")->samples.size(), 11025u);
  EXPECT_EQ(library.get("good"), library.get("good")) << "rendered once and kept";
}

}  // namespace
}  // namespace fo::test
