/*
 * Plays the gun selection screen in the real menu scene and judges it by what a player or a later
 * run would notice: visible objects, panel texts and fills, stored keys and the shop's static
 * fields. Tests enter through openShops, which reloads the menu and passes a mode and a level on
 * the way to the guns. Keys written before that call act as saved progress, while keys written
 * after it act as a change during the visit. Buttons are either tapped through the input system or
 * bypassed by calling the shop's methods directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/guns_detail_random.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "game/menus/scope_selection_script.h"
#include "menu_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"

namespace game::test {
namespace {

const std::string kGunPanel = kGuns + "/GunPanel";
const std::string kGunShop = kShops + "/GunShop";

class GunShop : public MenuTest {
 protected:
  GunsSelectionScript& shop() { return component<GunsSelectionScript>(kGunShop); }
  // Lists the index of each active gun model followed by a space, so "3 " proves that gun 3 is on
  // and that no other gun was left on beside it, which would read "0 3 ".
  std::string gunShown() {
    std::string out;
    for (size_t n = 0; n < shop().guns.size(); ++n)
      if (shop().guns[n]->activeSelf()) out += std::to_string(n) + " ";
    return out;
  }
  // Returns the fills in the fixed order range, fire rate, accuracy, damage, clip size; the
  // expected vectors below follow the same order.
  std::vector<float> bars() {
    std::vector<float> out;
    for (const char* stat : {"Range", "Fire rate", "Accuracy", "Damage", "Clip size"})
      out.push_back(component<fo::Image>(kGunPanel + "/StatBars/" + stat + "Back/Fill").fillAmount());
    return out;
  }
  bool buyShows() { return shown(kGunPanel + "/BuyButton"); }
  bool selectShows() { return shown(kGunPanel + "/SelectButton"); }
};

TEST_F(GunShop, FreshInstall) {
  openShops();
  EXPECT_EQ(gunShown(), "0 ");
  EXPECT_FALSE(buyShows());
  EXPECT_TRUE(selectShows());
  EXPECT_EQ(stored("CurrentCash"), 1000);
  EXPECT_EQ(stored("CurrentGold"), 5);
  EXPECT_EQ(stored("isAutoFireSet"), 0);
  // The fixture resets this flag to true, so reading false here shows that opening the shop set it
  // from the stored 0.
  EXPECT_FALSE(GunsSelectionScript::isAutoFire);
  const int guns = static_cast<int>(shop().guns.size());
  // The bound is inclusive: the shop writes one key more than it has guns, and the line after the
  // loop pins that the keys end there.
  for (int n = 0; n <= guns; ++n) EXPECT_TRUE(fo::store().hasKey("gunUnlocked" + std::to_string(n))) << n;
  EXPECT_FALSE(fo::store().hasKey("gunUnlocked" + std::to_string(guns + 1)));
  EXPECT_EQ(text(kCanvas + "/TopBar/Cash"), "1000") << "the shop refreshes the menu's display";
  EXPECT_EQ(text(kCanvas + "/TopBar/Gold"), "5") << "the level button refreshes the gold display";
}

TEST_F(GunShop, GunButtonsShowTheGunBeforeTheirNumberWithItsBars) {
  openShops();
  EXPECT_EQ(bars(), (std::vector<float>{0.12f, 0.12f, 0.12f, 0.12f, 0.12f}));
  // Buttons and GunNumberSetting count from 1 while guns, prices and gunsNumber count from 0, so
  // button 4 shows gun 3 at gunPrice[3].
  tap(kGunPanel + "/GunButtons/Gun4");
  EXPECT_EQ(gunShown(), "3 ");
  EXPECT_EQ(GunsSelectionScript::gunsNumber, 3);
  EXPECT_EQ(bars(), (std::vector<float>{0.2f, 0.2f, 0.14f, 0.13f, 0.16f}));
  EXPECT_TRUE(buyShows());
  EXPECT_FALSE(selectShows());
  EXPECT_EQ(text(kGunPanel + "/BuyButton/Price"), std::to_string(shop().gunPrice[3]));

  // The gun already shown: buy or select and the price again, the bars not.
  component<fo::Image>(kGunPanel + "/StatBars/RangeBack/Fill").setFillAmount(0.5f);
  // An empty price, like the half-filled bar above, is a planted value. What still holds its
  // planted value after the repeated call was not rewritten: the bar stays at 0.5 and the price
  // comes back.
  component<fo::Text>(kGunPanel + "/BuyButton/Price").setText("");
  shop().GunNumberSetting(4);
  EXPECT_EQ(bars()[0], 0.5f);
  EXPECT_EQ(text(kGunPanel + "/BuyButton/Price"), std::to_string(shop().gunPrice[3]));

  shop().GunNumberSetting(1);
  EXPECT_EQ(gunShown(), "0 ");
  EXPECT_TRUE(selectShows()) << "gun 0 is always owned";
}

TEST_F(GunShop, GunNumbersPastTheTableUseItsLastRow) {
  openShops();
  // The number is set directly, past GunNumberSetting, because CheckGunValue reads the static
  // field. A negative number lands on the last row too, not on the first.
  for (int n : {40, 33, -1}) {
    GunsSelectionScript::gunsNumber = n;
    GunsDetailRandom::ins->CheckGunValue();
    EXPECT_EQ(bars(), (std::vector<float>{0.92f, 0.89f, 0.87f, 0.84f, 0.62f})) << n;
  }
}

TEST_F(GunShop, BuyingNeedsTheFullPrice) {
  // The pair 500 and 499 pins the comparison at the price itself: an exact balance buys and leaves
  // 0, one less is refused and stays untouched.
  const struct { int balance; bool bought; } cases[] = {{500, true}, {499, false}, {0, false}};
  for (const auto& c : cases) {
    // A new store for each case; otherwise gunUnlocked1 from the successful purchase would still
    // be set when the refused ones are checked.
    resetProcessState();
    openShops();
    ASSERT_EQ(shop().gunPrice[1], 500) << "the shipped price of gun 1";
    // Written after openShops, since opening on a fresh store leaves 1000 under this key.
    fo::store().setInt("CurrentCash", c.balance);
    shop().GunNumberSetting(2);
    tap(kGunPanel + "/BuyButton");
    EXPECT_EQ(stored("gunUnlocked1"), c.bought ? 1 : 0) << c.balance;
    EXPECT_EQ(stored("CurrentCash"), c.bought ? c.balance - 500 : c.balance) << c.balance;
    EXPECT_EQ(shown(kGunSel + "/NotEnoughCash"), !c.bought) << c.balance;
    EXPECT_EQ(shown(kGuns), c.bought) << "the gun panels hide behind the message";
    EXPECT_EQ(selectShows(), c.bought) << c.balance;
    if (c.bought) continue;
    tap(kGunSel + "/NotEnoughCash/Window/Close");
    EXPECT_FALSE(shown(kGunSel + "/NotEnoughCash"));
    EXPECT_TRUE(shown(kGuns));
  }
}

// Both scripts must work from the stored balance: 1000 - 300 for the scope - 500 for the gun
// leaves 200. A gun shop still counting from the cash it saw on opening would end at 500.
TEST_F(GunShop, AScopeAndAGunInOneVisitComeOffOneBalance) {
  openShops();
  ScopeSelectionScript& scopes = component<ScopeSelectionScript>(kShops + "/ScopeShop");
  ASSERT_EQ(scopes.scopePrice[1], 300);
  scopes.ScopeNumberSetting(1);
  scopes.BuyScopes();
  shop().GunNumberSetting(2);
  shop().BuyGun();
  EXPECT_EQ(stored("CurrentCash"), 200);
  EXPECT_EQ(shop().cash, 200);
  EXPECT_EQ(text(kCanvas + "/TopBar/Cash"), "200") << "the display follows every purchase";
}

TEST_F(GunShop, AutoFireSwitchIsStored) {
  openShops();
  tap(kGunPanel + "/AutoOn");
  EXPECT_TRUE(GunsSelectionScript::isAutoFire);
  EXPECT_EQ(stored("isAutoFireSet"), 1);
  openShops();  // comes back from the store with the next menu
  EXPECT_TRUE(GunsSelectionScript::isAutoFire);
  tap(kGunPanel + "/AutoOff");
  EXPECT_EQ(stored("isAutoFireSet"), 0);
}

TEST_F(GunShop, StartLoadsTheLevelsSceneBehindTheLoadingScreen) {
  // Levels 1 to 42 fit a cycle of seven scenes starting at index 2: level 12 gives (12 - 1) % 7 +
  // 2 = 6 and level 42 gives 8. Levels 43 and 0 lie outside that range and both load scene 8.
  const struct { int level; int scene; } cases[] = {{12, 6}, {1, 2}, {7, 8}, {42, 8}, {43, 8}, {0, 8}};
  for (const auto& c : cases) {
    openShops(1, c.level);
    tap(kGunSel + "/Start");  // the load happens after the frame of the tap
    EXPECT_EQ(engine->scenes().currentIndex(), c.scene) << "level " << c.level;
  }
  // Called without a frame afterwards, so the state between request and load can be seen: the
  // loading screen is up, the guns are hidden and the load is still pending.
  openShops(2, 5);
  shop().LoadNextLevel();
  EXPECT_TRUE(shown(kCanvas + "/Loading"));
  EXPECT_FALSE(shown(kGuns));
  EXPECT_TRUE(engine->scenes().loadPending());
}

TEST_F(GunShop, TheSelectButtonStartsTheLevel) {
  openShops(1, 3);
  tap(kGunPanel + "/SelectButton");
  EXPECT_EQ(engine->scenes().currentIndex(), 4);
}

TEST_F(GunShop, AStoredGunPastTheListShowsGunZeroAndLogsOnce) {
  std::vector<std::string> warnings;
  // The sink holds a reference to the local list, so the old sink goes back as soon as the second
  // visit is over.
  auto old = fo::log::setSink([&](fo::log::Level, std::string_view m) { warnings.emplace_back(m); });
  fo::store().setInt("SelectedGuns", 40);
  openShops();
  openShops();
  fo::log::setSink(old);
  EXPECT_EQ(gunShown(), "0 ");
  EXPECT_EQ(GunsSelectionScript::gunsNumber, 0);
  // Counts only messages naming this key and value, so unrelated log output cannot change the
  // result.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("SelectedGuns 40") != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace game::test
