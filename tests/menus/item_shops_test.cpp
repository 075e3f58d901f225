/*
 * Covers the scope, silencer and magazine shops, whose panels share one preview and one cash
 * balance with the gun shop. Scopes and silencers follow one pattern: browsing to an owned item
 * stores it as the choice, browsing to an unowned one only shows it, and buying unlocks and
 * chooses it. Magazines are instead a single count of upgrades from 0 to 4. The tests open the
 * shops, set balances or unlock keys in the store, act by tap or direct call, and then compare
 * store, static fields and preview.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/guns_selection_script.h"
#include "game/menus/magzine_selection_script.h"
#include "game/menus/scope_selection_script.h"
#include "game/menus/silencer_selection_script.h"
#include "menu_fixture.h"

namespace game::test {
namespace {

// The helpers are public because the lambdas in ShortCashShowsTheMessageAndWritesNothing reach
// them through an ItemShops reference. TEST_F bodies belong to a derived class, which may not use
// protected members through a reference to its base. Each accessor looks its component up again,
// so it finds the one in the scene loaded now.
class ItemShops : public MenuTest {
 public:
  ScopeSelectionScript& scopes() { return component<ScopeSelectionScript>(kShops + "/ScopeShop"); }
  SilencerSelectionScript& silencers() { return component<SilencerSelectionScript>(kShops + "/SilencerShop"); }
  MagzineSelectionScript& magazines() { return component<MagzineSelectionScript>(kShops + "/MagazineShop"); }
  GunsSelectionScript& gunShop() { return component<GunsSelectionScript>(kShops + "/GunShop"); }
  // The models of `list` on the preview, as "1 3 ".
  std::string models(const std::string& list) {
    // Reads each model's own switch, so the answer does not depend on whether the preview above it
    // is hidden. An empty string means that no model of the list is on.
    std::string out;
    fo::Object& parent = at(kGuns + "/Preview/" + list);
    for (size_t i = 0; i < parent.childCount(); ++i)
      if (parent.child(i)->activeSelf()) out += std::to_string(i) + " ";
    return out;
  }
  // Whether the panel shows the button once it is open.
  bool buyShows(const std::string& panel) { return at(kGuns + "/" + panel + "/BuyButton").activeSelf(); }
  bool selectShows(const std::string& panel) { return at(kGuns + "/" + panel + "/SelectButton").activeSelf(); }
  // Upgrade count n lights markers 0 to n, so "0 1 2 " stands for two upgrades and "0 " for none.
  std::string markers() {
    std::string out;
    for (int i = 0; i < 5; ++i)
      if (at(kGuns + "/MagazinePanel/Slot" + std::to_string(i) + "/Marker" + std::to_string(i)).activeSelf())
        out += std::to_string(i) + " ";
    return out;
  }
  // Opens the panel through the gun panel's tab, as the player does.
  void openTab(const char* tab) { tap(kGuns + "/GunPanel/Tabs/Tab" + std::string(tab)); }
};

TEST_F(ItemShops, FreshInstallShowsItemZeroWithSelectEverywhere) {
  openShops();
  EXPECT_EQ(models("Scopes"), "0 ");
  EXPECT_EQ(models("Silencers"), "0 ");
  for (const char* key : {"SelectedScope", "SelectedSilencer", "magzenesize"}) {
    // The key must exist as well as read 0: a first visit has to write its defaults to the store.
    EXPECT_TRUE(fo::store().hasKey(key)) << key;
    EXPECT_EQ(stored(key), 0) << key;
  }
  for (const char* prefix : {"scopeUnlocked", "silencerUnlocked"})
    for (int n = 0; n <= 4; ++n) EXPECT_TRUE(fo::store().hasKey(prefix + std::to_string(n))) << prefix << n;
  EXPECT_TRUE(selectShows("ScopePanel"));
  EXPECT_FALSE(buyShows("ScopePanel"));
  EXPECT_TRUE(selectShows("SilencerPanel"));
  EXPECT_EQ(markers(), "0 ");
  // Magazines differ from the other panels here: select stays hidden until the last upgrade is
  // bought, as MagazineUpgradesUpToFour shows.
  EXPECT_FALSE(selectShows("MagazinePanel"));
  EXPECT_EQ(MagzineSelectionScript::howManyTimesUpgraded, 0) << "guns get 40 bullets per clip";
}

TEST_F(ItemShops, BrowsingScopesChoosesOnlyOwnedOnes) {
  openShops();
  openTab("Scopes");
  EXPECT_TRUE(shown(kGuns + "/ScopePanel"));
  EXPECT_FALSE(shown(kGuns + "/GunPanel"));
  fo::store().setInt("SelectedScope", 0);
  tap(kGuns + "/ScopePanel/Item3");
  EXPECT_EQ(models("Scopes"), "3 ");
  EXPECT_TRUE(buyShows("ScopePanel"));
  EXPECT_EQ(text(kGuns + "/ScopePanel/BuyButton/Price"), std::to_string(scopes().scopePrice[3]));
  EXPECT_EQ(stored("SelectedScope"), 0) << "an unowned scope is only looked at";

  // The unlock goes into the store while the shop is open, and the next ScopeNumberSetting must
  // notice it without a reload.
  fo::store().setInt("scopeUnlocked2", 1);
  scopes().ScopeNumberSetting(2);
  EXPECT_EQ(stored("SelectedScope"), 2) << "browsing to an owned scope chooses it";
  EXPECT_TRUE(selectShows("ScopePanel"));
  // Scope 0 counts as owned without any purchase, so browsing back to it changes the stored choice
  // from 2 to 0.
  scopes().ScopeNumberSetting(0);
  EXPECT_EQ(stored("SelectedScope"), 0);
}

TEST_F(ItemShops, BuyingAScopeWithExactlyItsPrice) {
  openShops();
  openTab("Scopes");
  // The balance equals the price, so the purchase must accept equality and leave exactly 0.
  fo::store().setInt("CurrentCash", scopes().scopePrice[2]);
  scopes().ScopeNumberSetting(2);
  tap(kGuns + "/ScopePanel/BuyButton");
  EXPECT_EQ(stored("CurrentCash"), 0);
  EXPECT_EQ(stored("scopeUnlocked2"), 1);
  EXPECT_EQ(stored("SelectedScope"), 2);
  EXPECT_TRUE(selectShows("ScopePanel"));
  EXPECT_EQ(text(kCanvas + "/TopBar/Cash"), "0");
}

TEST_F(ItemShops, GunsWithoutAScopeHideTheChosenOneOnTheWayBack) {
  openShops();
  fo::store().setInt("scopeUnlocked1", 1);
  fo::store().setInt("SelectedScope", 1);
  // Gun 3 takes no scope and gun 5 does. In both rounds scope 1 is owned and chosen while unowned
  // scope 3 is being browsed, so the way back must first return to scope 1 and then decide by the
  // gun whether its model shows.
  for (const auto& [gun, shows] : {std::pair{3, false}, {5, true}}) {
    // Sets only the static field; the model of the gun itself is not switched, and the scope's
    // visibility must still follow this number.
    GunsSelectionScript::gunsNumber = gun;
    openTab("Scopes");
    scopes().ScopeNumberSetting(3);  // browsing leaves an unowned scope on the preview
    tap(kGuns + "/ScopePanel/Tabs/TabGuns");
    EXPECT_EQ(models("Scopes"), shows ? "1 " : "") << "gun " << gun;
    // Holds for gun 3 as well: hiding the model must not lose the number of the chosen scope.
    EXPECT_EQ(ScopeSelectionScript::scopeNumber, 1) << "back to the chosen scope";
    EXPECT_TRUE(shown(kGuns + "/GunPanel"));
    EXPECT_FALSE(shown(kGuns + "/ScopePanel"));
  }
}

TEST_F(ItemShops, SelectingAScopeStoresItAndReturnsToTheGuns) {
  openShops();
  openTab("Scopes");
  // Ownership comes first, because browsing to an unowned scope would neither store it nor offer
  // the select button.
  fo::store().setInt("scopeUnlocked3", 1);
  scopes().ScopeNumberSetting(3);
  tap(kGuns + "/ScopePanel/SelectButton");
  EXPECT_EQ(stored("SelectedScope"), 3);
  EXPECT_TRUE(shown(kGuns + "/GunPanel"));
  EXPECT_EQ(models("Scopes"), "3 ");
}

TEST_F(ItemShops, SilencersChooseOnBrowsingAndShowOnEveryGun) {
  openShops();
  openTab("Silencers");
  EXPECT_TRUE(shown(kGuns + "/SilencerPanel"));
  fo::store().setInt("silencerUnlocked2", 1);
  tap(kGuns + "/SilencerPanel/Item2");
  EXPECT_EQ(stored("SelectedSilencer"), 2) << "written at once";
  EXPECT_EQ(SilencerSelectionScript::silencerNumber, 2);
  // The same gun that hides scopes above, used here to show that the silencer's model stays on.
  GunsSelectionScript::gunsNumber = 3;  // a gun without a scope
  tap(kGuns + "/SilencerPanel/SelectButton");
  EXPECT_TRUE(shown(kGuns + "/GunPanel"));
  EXPECT_FALSE(shown(kGuns + "/SilencerPanel"));
  EXPECT_EQ(models("Silencers"), "2 ");
  EXPECT_EQ(stored("SelectedSilencer"), 2);
}

TEST_F(ItemShops, ShortCashShowsTheMessageAndWritesNothing) {
  openShops();
  // Each entry pairs a panel name for failure messages with a purchase. The lambdas capture
  // nothing, which lets them convert to plain function pointers, so the running test is passed in
  // as an argument.
  const struct { const char* panel; void (*buy)(ItemShops&); } shops[] = {
      {"ScopePanel", [](ItemShops& t) { t.scopes().ScopeNumberSetting(1); t.scopes().BuyScopes(); }},
      {"SilencerPanel", [](ItemShops& t) { t.silencers().SilencerNumberSetting(1); t.silencers().BuySilencer(); }},
      {"MagazinePanel", [](ItemShops& t) { t.magazines().MagzenePurchaseLogic(); }},
  };
  for (const auto& s : shops) {
    // The balance has to lie below the price in each of the three shops, and is set again every
    // round so that one shop's mistake does not carry into the next.
    fo::store().setInt("CurrentCash", 10);
    s.buy(*this);
    EXPECT_TRUE(shown(kGunSel + "/NotEnoughCash")) << s.panel;
    EXPECT_FALSE(shown(kGuns)) << s.panel;
    EXPECT_EQ(stored("CurrentCash"), 10) << s.panel;
    // Closing the message also brings the gun panels back, which the next round needs to prove
    // that its own refusal hides them.
    tap(kGunSel + "/NotEnoughCash/Window/Close");
    EXPECT_FALSE(shown(kGunSel + "/NotEnoughCash")) << s.panel;
    EXPECT_TRUE(shown(kGuns)) << s.panel;
  }
  // Checked once after all three refusals: nothing was unlocked and no upgrade was counted.
  EXPECT_EQ(stored("scopeUnlocked1"), 0);
  EXPECT_EQ(stored("silencerUnlocked1"), 0);
  EXPECT_EQ(stored("magzenesize"), 0);
}

TEST_F(ItemShops, BuyingASilencer) {
  openShops();
  const int price = silencers().silencerPrice[3];
  // The 7 left over shows that the price was subtracted; with an exact balance, simply clearing
  // the cash would pass too.
  fo::store().setInt("CurrentCash", price + 7);
  silencers().SilencerNumberSetting(3);
  // Silencer 3 is on the preview but not owned yet, so the choice is still 0; the purchase below
  // is what moves it to 3.
  EXPECT_EQ(stored("SelectedSilencer"), 0);
  silencers().BuySilencer();
  EXPECT_EQ(stored("CurrentCash"), 7);
  EXPECT_EQ(stored("silencerUnlocked3"), 1);
  EXPECT_EQ(stored("SelectedSilencer"), 3);
}

TEST_F(ItemShops, MagazineUpgradesUpToFour) {
  openShops();
  const int price = magazines().magzenePrice;
  // Enough for four upgrades and 1 over: three taps leave price + 1, the fourth leaves 1.
  fo::store().setInt("CurrentCash", 4 * price + 1);
  openTab("Magazines");
  for (int i = 0; i < 3; ++i) tap(kGuns + "/MagazinePanel/BuyButton");
  EXPECT_EQ(markers(), "0 1 2 3 ");
  EXPECT_EQ(stored("magzenesize"), 3);
  EXPECT_EQ(MagzineSelectionScript::howManyTimesUpgraded, 3) << "guns get 60 bullets per clip";
  EXPECT_EQ(stored("CurrentCash"), price + 1);
  EXPECT_TRUE(buyShows("MagazinePanel"));

  // The fourth upgrade is the last one, and with it the buy button gives way to select.
  tap(kGuns + "/MagazinePanel/BuyButton");
  EXPECT_EQ(markers(), "0 1 2 3 4 ");
  EXPECT_FALSE(buyShows("MagazinePanel"));
  EXPECT_TRUE(selectShows("MagazinePanel"));
  EXPECT_EQ(stored("magzenesize"), 4);
  EXPECT_EQ(text(kGuns + "/MagazinePanel/BuyButton/Price"), std::to_string(price));

  magazines().MagzenePurchaseLogic();  // no fifth upgrade, whatever calls it
  EXPECT_EQ(MagzineSelectionScript::howManyTimesUpgraded, 4);
  EXPECT_EQ(stored("CurrentCash"), 1);

  tap(kGuns + "/MagazinePanel/SelectButton");
  EXPECT_TRUE(shown(kGuns + "/GunPanel"));
  EXPECT_FALSE(shown(kGuns + "/MagazinePanel"));
}

TEST_F(ItemShops, MagazineOneBelowThePrice) {
  openShops();
  fo::store().setInt("CurrentCash", magazines().magzenePrice - 1);
  magazines().MagzenePurchaseLogic();
  EXPECT_EQ(stored("magzenesize"), 0);
  EXPECT_EQ(MagzineSelectionScript::howManyTimesUpgraded, 0);
  EXPECT_TRUE(shown(kGunSel + "/NotEnoughCash"));
}

TEST_F(ItemShops, StoredItemsPastTheListsReadAsItemZero) {
  // All three values are stored before the shops open, because they are read on opening. Scope 9
  // and silencer -2 fall back to item 0, while 7 upgrades are cut to 4 and the 4 is written back.
  fo::store().setInt("SelectedScope", 9);
  fo::store().setInt("SelectedSilencer", -2);
  fo::store().setInt("magzenesize", 7);
  openShops();
  EXPECT_EQ(ScopeSelectionScript::scopeNumber, 0);
  EXPECT_EQ(models("Scopes"), "0 ");
  EXPECT_EQ(SilencerSelectionScript::silencerNumber, 0);
  EXPECT_EQ(MagzineSelectionScript::howManyTimesUpgraded, 4);
  EXPECT_EQ(stored("magzenesize"), 4) << "a bought upgrade is never lost: past the last is the last";
  scopes().ScopeNumberSetting(17);  // a button past the list
  EXPECT_EQ(ScopeSelectionScript::scopeNumber, 0);
  // The way back to the guns must agree with the fallback and leave model 0 on, not an empty
  // preview.
  scopes().EnableGuns();
  EXPECT_EQ(models("Scopes"), "0 ");
}

TEST_F(ItemShops, LaterVisitsShowTheChosenItems) {
  // Only the choices are stored, not the unlock keys, so opening shows a stored choice without
  // asking whether it is owned.
  fo::store().setInt("SelectedScope", 2);
  fo::store().setInt("SelectedSilencer", 1);
  fo::store().setInt("magzenesize", 2);
  openShops();
  EXPECT_EQ(models("Scopes"), "2 ");
  EXPECT_EQ(models("Silencers"), "1 ");
  EXPECT_EQ(markers(), "0 1 2 ");
  EXPECT_EQ(MagzineSelectionScript::howManyTimesUpgraded, 2);
  // Leaving the magazine panel must not write the count anew.
  magazines().BackButtonScope();
  EXPECT_EQ(stored("magzenesize"), 2);
}

// The scope and silencer being browsed sit on the gun shown, along its
// barrel, at its own rail and muzzle: short and long guns alike.
TEST_F(ItemShops, TheBrowsedPartsMountOnTheGunShown) {
  openShops();
  // The parts are picked once, before the loop. Each later change of gun has to move them to the
  // new gun's mounts, even though neither part is owned.
  scopes().ScopeNumberSetting(3);
  silencers().SilencerNumberSetting(2);
  for (int gun : {1, 5, 11}) {
    SCOPED_TRACE(gun);
    // GunNumberSetting counts from 1, hence gun + 1 for the model named Gun with the 0-based
    // number.
    gunShop().GunNumberSetting(gun + 1);
    step();
    const std::string model = kGuns + "/Preview/GunModels/Gun" + std::to_string(gun);
    ASSERT_TRUE(shown(model));
    const fo::Transform& g = at(model).transform();
    const struct {
      std::string part, mount;
    } mounts[] = {{"Scopes/Scope3", "ScopeMount"}, {"Silencers/Silencer2", "SilencerMount"}};
    for (const auto& m : mounts) {
      const fo::Transform& part = at(kGuns + "/Preview/" + m.part).transform();
      EXPECT_TRUE(shown(kGuns + "/Preview/" + m.part));
      EXPECT_LT(glm::length(part.position() - at(model + "/" + m.mount).transform().position()), 1e-3f) << m.part;
      // For unit vectors a dot product above 0.999 allows about 2.5 degrees of tilt. Forward alone
      // would accept a part rolled around the barrel, so the up axis is checked as well.
      EXPECT_GT(glm::dot(part.forward(), g.forward()), 0.999f) << m.part << " lies along the barrel";
      EXPECT_GT(glm::dot(part.up(), g.up()), 0.999f) << m.part << " stands the gun's way up";
    }
  }
}

}  // namespace
}  // namespace game::test
