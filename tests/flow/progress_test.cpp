/*
 * Checks what the menus and progress functions write to the store and the arithmetic behind
 * rewards, without an engine. Each shop or menu writes its own starting keys when it first opens,
 * so the tests call those openers directly and then inspect the store. Where the number of writes
 * matters, a recording store replaces the memory store. The reset around each test gives it an
 * empty store and default statics.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "flow_fixture.h"
#include "game/hunt/hunt_menu.h"
#include "game/menus/magzine_selection_script.h"
#include "game/menus/scope_selection_script.h"
#include "game/menus/silencer_selection_script.h"
#include "game/flow/level_reward.h"
#include "game/flow/progress.h"

namespace game::test {
namespace {

// Remembers every write, to tell a rewrite from no write at all.
class JournalStore final : public fo::Store {
 public:
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, int32_t, std::less<>> values;
  // Key names in the order written, repeats included; filling values directly leaves no entry
  // here.
  std::vector<std::string> writes;
  bool hasKey(std::string_view k) const override { return values.find(k) != values.end(); }
  int32_t getInt(std::string_view k) const override {
    auto it = values.find(k);
    return it == values.end() ? 0 : it->second;
  }
  void setInt(std::string_view k, int32_t v) override {
    values[std::string(k)] = v;
    writes.emplace_back(k);
  }
  void forEach(const std::function<void(std::string_view, int32_t)>& visit) const override {
    for (const auto& [k, v] : values) visit(k, v);
  }
};

class Progress : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
};

TEST_F(Progress, FreshInstallOnceTheOwnersRan) {
  EXPECT_EQ(fo::store().getInt("CurrentCash"), 0) << "the menu shows 0 before the gun shop ran";
  EXPECT_TRUE(MainMenuShooting::initialiseProgressKeys());
  const auto opening = GunsSelectionScript::openShop(3);
  EXPECT_TRUE(ScopeSelectionScript::openShop(2));
  EXPECT_TRUE(SilencerSelectionScript::openShop(2));
  EXPECT_TRUE(MagzineSelectionScript::openShop());
  EXPECT_TRUE(mainmenu::initialiseProgressKeys());

  EXPECT_TRUE(opening.firstRun);
  EXPECT_EQ(opening.cash, 1000);
  const std::map<std::string, int> expected = {
      {"Levels1", 0}, {"Levels4", 0}, {"CurrentCash", 1000}, {"CurrentGold", 5}, {"isAutoFireSet", 0},
      {"SelectedGuns", 0}, {"gunUnlocked0", 0}, {"gunUnlocked3", 0}, {"SelectedScope", 0},
      {"scopeUnlocked2", 0}, {"SelectedSilencer", 0}, {"silencerUnlocked2", 0}, {"magzenesize", 0},
      {"levelOneTut", 0}};
  // Most expected values are 0, which is also what reading an absent CurrentCash gave above, so
  // hasKey is needed to prove that a key was written.
  for (const auto& [key, value] : expected) {
    EXPECT_TRUE(fo::store().hasKey(key)) << key;
    EXPECT_EQ(fo::store().getInt(key), value) << key;
  }
  EXPECT_FALSE(fo::store().hasKey("gunUnlocked4")) << "keys run one past the last gun, no further";
  EXPECT_FALSE(GunsSelectionScript::isAutoFire);
  EXPECT_FALSE(MainMenuShooting::initialiseProgressKeys()) << "the marker is there now";
}

TEST_F(Progress, SecondGunShopOpeningRewritesOnlyGoldAndAutoFire) {
  GunsSelectionScript::openShop(3);
  fo::store().setInt("SelectedGuns", 2);
  fo::store().setInt("CurrentCash", 4321);
  fo::store().setInt("isAutoFireSet", 7);
  auto journal = std::make_unique<JournalStore>();
  // Kept because the unique_ptr is moved into the store below; it stays valid until another store
  // is set. The seeding loop must run before that move, while fo::store() is still the old store.
  JournalStore* j = journal.get();
  for (const char* k : {"SelectedGuns", "CurrentCash", "CurrentGold", "isAutoFireSet", "gunUnlocked1"})
    j->values[k] = fo::store().getInt(k);
  fo::setStore(std::move(journal));

  const auto opening = GunsSelectionScript::openShop(3);
  EXPECT_FALSE(opening.firstRun);
  EXPECT_EQ(opening.cash, 4321);
  EXPECT_EQ(GunsSelectionScript::gunsNumber, 2);
  EXPECT_EQ(j->writes, (std::vector<std::string>{"CurrentGold", "isAutoFireSet"}));
  EXPECT_EQ(j->values["CurrentGold"], 5);
  EXPECT_EQ(j->values["isAutoFireSet"], 0) << "7 reads as off and is written back as 0";
}

TEST_F(Progress, TheRecordOnlyRises) {
  fo::store().setInt("Levels2", 5);
  struct Case {
    int level, expected;
  };
  // The cases share one stored record, so their order counts: 3 and 5 leave it at 5, 6 raises it,
  // and 4 must not pull it back.
  for (Case c : {Case{3, 5}, Case{5, 5}, Case{6, 6}, Case{4, 6}}) {
    progress::recordLevelComplete(2, c.level);
    EXPECT_EQ(fo::store().getInt("Levels2"), c.expected) << "after level " << c.level;
  }
}

TEST_F(Progress, SumsStopAtTheLimitsInsteadOfWrapping) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  fo::store().setInt("CurrentCash", kMax - 100);
  EXPECT_EQ(progress::addToBalance("CurrentCash", 5200), kMax);
  // Subtracts from the capped balance that the previous call stored, not from the uncapped sum.
  EXPECT_EQ(progress::addToBalance("CurrentCash", -5200), kMax - 5200);
  EXPECT_EQ(progress::saturatingAdd(kMin + 1, -10), kMin);
  EXPECT_EQ(progress::saturatingMul(-3, kMax), kMin);

  // 100 per kill already exceeds the range here, so the kills line is capped first and the total
  // must stay capped as the other lines are added.
  const LevelReward huge = levelReward(kMax, kMax, 1, 8);
  EXPECT_EQ(huge.kills, kMax);
  EXPECT_EQ(huge.total, kMax);
  const LevelReward example = levelReward(6, 3, 3, 8);
  EXPECT_EQ(example.total, 5200);
}

}  // namespace
}  // namespace game::test
