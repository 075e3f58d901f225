/*
 * Checks buying, page turning and gun selection in the hunt store, where ownership, selection and
 * the points balance are all integers in the shared store. Each test builds the store screen and
 * runs one frame before using it, since start grants the sniper and hides the buy buttons of owned
 * guns. Tests then call the screen's methods, directly or by name through its object, and compare
 * the stored values with what is shown.
 */
#include <gtest/gtest.h>

#include "hunt_fixture.h"

namespace game::test {
namespace {

// `gun` indexes the owned keys, the prices and the button list of the test alike: 0 shotgun, 1
// ak47, 2 m4, 3 sniper.
struct BuyCase {
  const char* name;
  void (storescreen::*buy)();
  size_t gun;
  int balance;
  bool bought;
};

class Buying : public HuntTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, SucceedsFromExactlyThePriceAndOtherwiseChangesNothing) {
  const BuyCase& c = GetParam();
  fo::store().setInt("totalpoints", c.balance);
  storescreen& s = buildStore();
  frames(1);
  // The order must match kOwned and kPrices, as one index is used for all three.
  const fo::ObjectRef buttons[] = {s.buyyshotgun, s.buyak477, s.buym44, s.buysniperr};
  // The button is shown first, so finding it hidden afterwards can only be the work of the
  // purchase.
  buttons[c.gun]->setActive(true);
  (s.*c.buy)();
  EXPECT_EQ(fo::store().getInt(storescreen::kOwned[c.gun]), c.bought ? 1 : 0);
  EXPECT_EQ(fo::store().getInt("totalpoints"), c.bought ? c.balance - storescreen::kPrices[c.gun] : c.balance);
  EXPECT_EQ(buttons[c.gun]->activeSelf(), !c.bought);
}

// The shotgun and ak47 rows sit one point apart at the price: 10000 buys the ak47, while 9999 buys
// nothing and stays 9999.
INSTANTIATE_TEST_SUITE_P(
    Guns, Buying,
    ::testing::Values(BuyCase{"ShotgunAt15000", &storescreen::buyshotgun, 0, 15000, true},
                      BuyCase{"ShotgunAt14999", &storescreen::buyshotgun, 0, 14999, false},
                      BuyCase{"Ak47At10000", &storescreen::buyak47, 1, 10000, true},
                      BuyCase{"Ak47At9999", &storescreen::buyak47, 1, 9999, false},
                      BuyCase{"M4At20000", &storescreen::buym4, 2, 20000, true},
                      BuyCase{"M4At7499", &storescreen::buym4, 2, 7499, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HuntTest, ShotgunAtExactlyItsPriceLeavesZero) {
  fo::store().setInt("totalpoints", 15000);
  storescreen& s = buildStore();
  frames(1);
  EXPECT_EQ(s.object().call("buyshotgun"), 1);
  EXPECT_EQ(fo::store().getInt("totalpoints"), 0);
  // The text follows the balance on the next frame, not at the moment of purchase.
  frames(1);
  EXPECT_EQ(s.totalScore->text(), "0");
  fo::store().setInt("totalpoints", 1234);
  frames(1);
  EXPECT_EQ(s.totalScore->text(), "1234") << "the balance is shown every frame";
}

TEST_F(HuntTest, StoreOwnsTheSniperAndHidesOwnedGunsBuyButtons) {
  fo::store().setInt("shotgun", 1);
  storescreen& s = buildStore();
  frames(1);
  EXPECT_EQ(fo::store().getInt("sniper"), 1);
  EXPECT_FALSE(s.buysniperr->activeSelf());
  EXPECT_FALSE(s.buyyshotgun->activeSelf());
  EXPECT_TRUE(s.buyak477->activeSelf());

  s.buyyshotgun->setActive(true);  // as if shown again by the page layout
  // Opening the store starts on the sniper page but hides the buttons of owned guns on the other
  // pages too.
  s.storedd();
  EXPECT_TRUE(s.storescreened->activeSelf());
  EXPECT_TRUE(s.sniper->activeSelf());
  for (const fo::ObjectRef& p : {s.shotgun, s.ak47, s.m4}) EXPECT_FALSE(p->activeSelf());
  EXPECT_FALSE(s.buyyshotgun->activeSelf()) << "opened on the sniper page, yet the shotgun's button hides";
}

// The pages run shotgun, ak47, m4, sniper. back4, back3 and back2 walk from the sniper to the
// shotgun, and next1 to next3 walk the same way forward.
TEST_F(HuntTest, PagesTurnInALineAndHideOwnedButtons) {
  storescreen& s = buildStore();
  frames(1);
  s.storedd();
  // The m4 becomes owned only after the store was opened, so its button can be hidden only by the
  // page turn.
  fo::store().setInt("m4", 1);
  s.back4();
  EXPECT_FALSE(s.sniper->activeSelf());
  EXPECT_TRUE(s.m4->activeSelf());
  EXPECT_FALSE(s.buym44->activeSelf());
  s.back3();
  s.back2();
  EXPECT_TRUE(s.shotgun->activeSelf());
  EXPECT_FALSE(s.ak47->activeSelf());
  s.next1();
  s.next2();
  s.next3();
  EXPECT_TRUE(s.sniper->activeSelf());
  EXPECT_FALSE(s.m4->activeSelf());
  for (const char* back : {"mainback1", "mainback2", "mainback3", "mainback4"}) {
    // Both objects are put back each time, so that every one of the four methods has to close the
    // store and show the menu by itself.
    s.storescreened->setActive(true);
    s.mainmenu->setActive(false);
    EXPECT_EQ(s.object().call(back), 1);
    EXPECT_FALSE(s.storescreened->activeSelf()) << back;
    EXPECT_TRUE(s.mainmenu->activeSelf()) << back;
  }
}

// The call grants the sniper, m4 and ak47 as well as selecting them. The shotgun is never granted:
// its key Gun2 is set only on the second call, once it is owned.
TEST_F(HuntTest, PlayGunSelectionOwnsAndSelectsTheRifles) {
  storescreen& s = buildStore();
  frames(1);
  s.PlayGunSelection();
  for (const char* k : {"sniper", "m4", "ak47", "Gun3", "Gun4", "Gun5"}) EXPECT_EQ(fo::store().getInt(k), 1) << k;
  EXPECT_EQ(fo::store().getInt("Gun2"), 0) << "the shotgun is selected only when owned";
  EXPECT_EQ(fo::store().getInt("shotgun"), 0);
  fo::store().setInt("shotgun", 1);
  s.PlayGunSelection();
  EXPECT_EQ(fo::store().getInt("Gun2"), 1);
}

TEST_F(HuntTest, SelectingMarksOnlyThatGun) {
  storescreen& s = buildStore();
  frames(1);
  const std::pair<const char*, const char*> ops[] = {
      {"selectshotgun", "Gun2"}, {"selectak47", "Gun3"}, {"selectm4", "Gun4"}, {"selectsniper", "Gun5"}};
  for (const auto& [op, key] : ops) {
    // Reading 0 just before the gun's own call shows that no earlier selection had set this key.
    EXPECT_EQ(fo::store().getInt(key), 0);
    s.object().call(op);
    EXPECT_EQ(fo::store().getInt(key), 1) << op;
  }
}

}  // namespace
}  // namespace game::test
