// Declared needs: the validator reports each one a file's objects leave
// unmet, by file and JSON path of the component that has it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/engine/type_info.h"

namespace fo::test {
namespace {

class Speaker : public Component {
 public:
  std::string label;
  static void describe(TypeBuilder<Speaker>& t) { t.name("Speaker").field("label", &Speaker::label); }
};
class Service : public Component {
 public:
  static void describe(TypeBuilder<Service>& t) { t.name("Service"); }
};
class Rack : public Component {
 public:
  static void describe(TypeBuilder<Rack>& t) { t.name("Rack"); }
};
class TwoSpeakers : public Component {
 public:
  static void describe(TypeBuilder<TwoSpeakers>& t) {
    // The count is taken on the component's own object. One Speaker there is still a fault,
    // reported with both numbers: "needs 2 Speaker (fire and effects), found 1".
    t.name("TwoSpeakers").needs(need<Speaker>("fire and effects").count(2));
  }
};
class SpeakerOnGrip : public Component {
 public:
  static void describe(TypeBuilder<SpeakerOnGrip>& t) {
    // The Speaker must sit on the child called "Grip", not on this object. A missing child and a
    // child without a Speaker give different reasons, "no child" and "found 0", and the unmet
    // scene has a case for both.
    t.name("SpeakerOnGrip").needs(need<Speaker>("the grip's sound").at("Grip"));
  }
};
class WantsService : public Component {
 public:
  static void describe(TypeBuilder<WantsService>& t) {
    // Can be judged only where a whole scene is known, so validating a template by itself must not
    // report it.
    t.name("WantsService").needs(need<Service>("sounds at a place").inScene());
  }
};
class UnderRack : public Component {
 public:
  // The search takes in the object itself as well as those above it, as the reason text "on the
  // object or a parent" says.
  static void describe(TypeBuilder<UnderRack>& t) { t.name("UnderRack").needs(need<Rack>("the list").inParents()); }
};
// Needs a speaker labelled "A", and only when tuned.
class TunedSpeaker : public Component {
 public:
  bool tuned = false;
  static void describe(TypeBuilder<TunedSpeaker>& t) {
    // The condition is a pointer to a bool member, read from the component being checked. It
    // starts false, so an untuned component asks for nothing.
    Need n = need<Speaker>("the tuned sound").when(&TunedSpeaker::tuned);
    // Judges one candidate: an empty string accepts it, other text becomes the reported reason. A
    // label of "B" gives: its Speaker is labelled "B", not "A". The cast holds because the need is
    // for Speaker, so keep the two types in step.
    n.lacking = [](const Component& c) {
      const std::string& l = static_cast<const Speaker&>(c).label;
      return l == "A" ? std::string() : "its Speaker is labelled \"" + l + "\", not \"A\"";
    };
    t.name("TunedSpeaker").field("tuned", &TunedSpeaker::tuned).needs(n);
  }
};

class Needs : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. The validator finds component types by their
  // registered names, so a new test component has to be added here before a fixture can use it.
  static void SetUpTestSuite() {
    ComponentRegistry::add<Speaker>();
    ComponentRegistry::add<Service>();
    ComponentRegistry::add<Rack>();
    ComponentRegistry::add<TwoSpeakers>();
    ComponentRegistry::add<SpeakerOnGrip>();
    ComponentRegistry::add<WantsService>();
    ComponentRegistry::add<UnderRack>();
    ComponentRegistry::add<TunedSpeaker>();
  }
  const std::string dir = std::string(FO_SOURCE_DIR) + "/tests/fixtures/needs";
  std::string scene(const char* n) const { return dir + "/scenes/" + n + ".json"; }
  std::string templ(const char* n) const { return dir + "/templates/" + n + ".json"; }
};

struct Want {
  std::string file, path, reason;
};

// Matches in any order: each wanted error must be there, and the equal sizes then rule out extra
// ones. An unforeseen error therefore fails the test even when all the wanted ones are found.
void expectExactly(const std::vector<LoadError>& errors, const std::vector<Want>& wants) {
  for (const Want& w : wants) {
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const LoadError& e) {
      // File and path must match exactly, while the reason need only contain the wanted text, so a
      // want can quote just the telling part.
      return e.file == w.file && e.path == w.path && e.reason.find(w.reason) != std::string::npos;
    });
    EXPECT_TRUE(found) << "missing: " << w.file << ": " << w.path << ": " << w.reason;
  }
  EXPECT_EQ(errors.size(), wants.size());
  for (const LoadError& e : errors) std::printf("  %s\n", e.text().c_str());
}

TEST_F(Needs, AMetNeedIsQuietWhereverItIsFound) {
  // The last argument tells whether the file is a template (true) or a scene (false).
  EXPECT_TRUE(validateFile(dir, scene("met"), false).empty());
  EXPECT_TRUE(validateFile(dir, templ("lookout"), true).empty())
      << "a lone template knows neither its parents nor its scene";
}

TEST_F(Needs, EachUnmetNeedNamesTheComponentsFileAndPathAndWhatIsMissing) {
  const std::string unmet = scene("unmet"), lookout = templ("lookout"), one = templ("one_speaker");
  // A component that comes from a template is reported under the template's own file, with a path
  // from the template's root. That is why the lookout and one_speaker entries begin at
  // /components, while the scene's own begin at /objects.
  expectExactly(validateFile(dir, unmet, false),
                {{unmet, "/objects/0/components/0", "TwoSpeakers of Loud needs 2 Speaker (fire and effects), found 1"},
                 {unmet, "/objects/1/components/0", "needs a Speaker on child \"Grip\" (the grip's sound): no child \"Grip\""},
                 {unmet, "/objects/2/components/0", "needs a Speaker on child \"Grip\" (the grip's sound), found 0"},
                 {lookout, "/components/0", "WantsService of Lookout in " + unmet + " needs a Service in the scene"},
                 {lookout, "/components/1", "needs a Rack on the object or a parent (the list), found 0"},
                 {unmet, "/objects/4/components/0", "its Speaker is labelled \"B\", not \"A\""},
                 {one, "/components/0", "OneSpeaker needs 2 Speaker"}});
}

TEST_F(Needs, ATemplatesOwnFaultShowsOnceInTheWholeContent) {
  const std::string one = templ("one_speaker");
  expectExactly(validateFile(dir, one, true), {{one, "/components/0", "needs 2 Speaker"}});
  const auto all = validateContent(dir);
  // The template is met twice, once by itself and once through the scene that uses it, yet its
  // fault may be listed only once. The total of 7 is four entries for the scene, two for lookout
  // and one for one_speaker.
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const LoadError& e) { return e.file == one; }), 1);
  EXPECT_EQ(all.size(), 7u) << "the unmet scene's seven, the template's own among them";
}

}  // namespace
}  // namespace fo::test
