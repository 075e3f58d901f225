/*
 * Tests the navigation mesh cache, which keeps a built mesh in a file named by a key made from the
 * geometry and the settings. The fixture's load runs the whole path, from lookup through building
 * to writing, and reports in an outcome which way it went. Tests then change the content, spoil
 * the file or take the folder away, and expect a usable mesh in each case. The last test checks
 * how the default folder is chosen from the environment.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "nav_fixtures.h"
#include "platform/nav/nav_cache.h"

namespace fo::test {
namespace {

class NavCache : public ::testing::Test {
 protected:
  NavCache() { options.cacheDir = dir.path; }

  std::unique_ptr<NavMesh> load(NavCacheOutcome& outcome) {
    return loadOrBuildNavMesh(soup, settings, options, &outcome);
  }
  // The key is worked out on each call, so after a test changes the soup or the settings this
  // names a different file.
  std::filesystem::path file() const { return navCacheFile(dir.path, navContentKey(soup, settings)); }

  TempDir dir{"cache"};
  TriangleSoup soup = walledField();
  NavMeshSettings settings;
  NavBuildOptions options;
};

TEST_F(NavCache, SecondLoadComesFromTheFileAndIsIdentical) {
  NavCacheOutcome outcome{};
  auto built = load(outcome);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(outcome, NavCacheOutcome::Built);
  EXPECT_TRUE(std::filesystem::exists(file()));

  auto cached = load(outcome);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(outcome, NavCacheOutcome::Loaded);
  // Comparing the serialised bytes covers the whole mesh, so a loaded mesh cannot differ from a
  // built one in some part that a single query would miss.
  EXPECT_EQ(cached->toBytes(), built->toBytes());
}

TEST_F(NavCache, OtherContentOrSettingsGetTheirOwnFile) {
  NavCacheOutcome outcome{};
  load(outcome);
  const uint64_t first = navContentKey(soup, settings);
  settings.agentRadius = 0.4f;
  EXPECT_NE(navContentKey(soup, settings), first);
  load(outcome);
  EXPECT_EQ(outcome, NavCacheOutcome::Built);
  settings = {};
  soup.vertices[0].y += 0.01f;
  EXPECT_NE(navContentKey(soup, settings), first);
  // The vertex started at 0, so adding and subtracting 0.01 brings back exactly 0. The area is
  // then the only difference from the first key.
  soup.vertices[0].y -= 0.01f;
  soup.areas.back() = NavArea::Ignore;
  EXPECT_NE(navContentKey(soup, settings), first);
}

TEST_F(NavCache, ADamagedOrForeignFileIsRebuiltAndReplaced) {
  NavCacheOutcome outcome{};
  const std::vector<uint8_t> good = load(outcome)->toBytes();
  std::vector<char> goodFile(std::filesystem::file_size(file()));
  std::ifstream(file(), std::ios::binary).read(goodFile.data(), static_cast<std::streamsize>(goodFile.size()));

  // A file kept under this key but made from other content.
  TriangleSoup other = field(8);
  // Built in a folder of its own, so the foreign file is whole and valid in itself. It can be
  // refused only because it belongs to other content than the key it is stored under.
  NavBuildOptions elsewhere;
  TempDir otherDir("other");
  elsewhere.cacheDir = otherDir.path;
  loadOrBuildNavMesh(other, settings, elsewhere);
  std::vector<char> foreign(std::filesystem::file_size(navCacheFile(otherDir.path, navContentKey(other, settings))));
  std::ifstream(navCacheFile(otherDir.path, navContentKey(other, settings)), std::ios::binary)
      .read(foreign.data(), static_cast<std::streamsize>(foreign.size()));

  auto flipped = [&](size_t at) {
    auto b = goodFile;
    // XOR with a value other than zero always changes the byte, whatever it held, so no case can
    // turn out undamaged by chance.
    b[at] = static_cast<char>(b[at] ^ 0x5a);
    return b;
  };
  struct Damage {
    const char* what;
    std::vector<char> bytes;
  };
  const std::vector<Damage> cases = {
      {"empty", {}},
      {"half a header", {goodFile.begin(), goodFile.begin() + 12}},
      {"truncated", {goodFile.begin(), goodFile.end() - 100}},
      {"grown", [&] { auto b = goodFile; b.push_back(0); return b; }()},
      {"magic", flipped(0)},
      {"format version", flipped(8)},
      {"a payload byte", flipped(goodFile.size() / 2)},
      {"the last byte", flipped(goodFile.size() - 1)},
      {"another level's file", foreign},
  };
  for (const auto& c : cases) {
    // The stream is a temporary that closes at the end of the statement, so the damaged bytes are
    // on disk before load reads them.
    std::ofstream(file(), std::ios::binary | std::ios::trunc)
        .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    LogCatcher log;
    auto mesh = load(outcome);
    ASSERT_NE(mesh, nullptr) << c.what;
    EXPECT_EQ(outcome, NavCacheOutcome::BuiltAfterBadFile) << c.what;
    EXPECT_EQ(mesh->toBytes(), good) << c.what;
    EXPECT_TRUE(log.contains("ignoring the damaged or stale cache file")) << c.what;
    // A second load tells a replaced file from one that was merely ignored: if the bad file were
    // still there, the outcome would be BuiltAfterBadFile again.
    load(outcome);
    EXPECT_EQ(outcome, NavCacheOutcome::Loaded) << c.what << ": the rebuilt mesh replaced the file";
  }
}

TEST_F(NavCache, WithoutACacheDirOrWithAnUnwritableOneItStillBuilds) {
  NavCacheOutcome outcome{};
  options.cacheDir.clear();
  EXPECT_NE(load(outcome), nullptr);
  EXPECT_EQ(outcome, NavCacheOutcome::BuiltNoCache);

  std::filesystem::create_directories(dir.path);
  // A plain file in the middle of the path makes creating the folder fail for any user, where
  // removed write permission would not stop root.
  std::ofstream(dir.path / "blocker") << "a file where a folder should be";
  options.cacheDir = dir.path / "blocker" / "navmesh";
  LogCatcher log;
  EXPECT_NE(load(outcome), nullptr);
  // The outcome is still Built, as a failed write is only logged and the caller gets its mesh.
  EXPECT_EQ(outcome, NavCacheOutcome::Built);
  EXPECT_TRUE(log.contains("cannot write the cache file"));
}

TEST(NavCacheDir, FollowsXdgThenHome) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // Copies are needed, because the pointers from getenv may no longer be valid once the variables
  // are changed below.
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  setenv("XDG_CACHE_HOME", "/x", 1);
  EXPECT_EQ(defaultNavCacheDir(), std::filesystem::path("/x/fieldops/navmesh"));
  unsetenv("XDG_CACHE_HOME");
  setenv("HOME", "/h", 1);
  EXPECT_EQ(defaultNavCacheDir(), std::filesystem::path("/h/.cache/fieldops/navmesh"));
  unsetenv("HOME");
  // With neither variable set the result is empty, and an empty folder means building without a
  // cache.
  EXPECT_TRUE(defaultNavCacheDir().empty());
  // Both variables are unset by now, so only those that existed at the start have to be put back.
  if (xdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace fo::test
