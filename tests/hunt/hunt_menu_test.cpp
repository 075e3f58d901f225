/*
 * Drives the hunt menu through its public methods and checks its flags, its shown objects, the
 * store and the static fields that the hunt scene reads later. Each test prepares the store,
 * builds the menu and runs one frame so that its start code has run before anything is called. The
 * menu keeps its state twice, as panel flags and as active objects, and the two can differ, so the
 * navigation table checks both.
 */
#include <gtest/gtest.h>

#include "hunt_fixture.h"

namespace game::test {
namespace {

// `open` is the level count put in the store, and `lastEnabled` is the highest button index that
// must then be interactable.
struct GateCase {
  int open;
  int lastEnabled;
};

class LevelGate : public HuntTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LevelGate, ButtonsUpToTheStoredCountAreEnabled) {
  // The count must be stored before the first frame, when the menu sets up its buttons.
  fo::store().setInt(mainmenu::kLionsLevelOpen, GetParam().open);
  mainmenu& m = buildMenu();
  frames(1);
  for (int i = 0; i < mainmenu::kLevelButtons; ++i)
    EXPECT_EQ(m.lionsbutton[static_cast<size_t>(i)]->interactable(), i <= GetParam().lastEnabled) << "button " << i;
}

// The stored count is an index bound, so 5 enables buttons 0 to 5. It is held within 0 and 18: -4
// still leaves button 0 enabled, and 40 gives the same result as 18.
INSTANTIATE_TEST_SUITE_P(Counts, LevelGate,
                         ::testing::Values(GateCase{0, 0}, GateCase{5, 5}, GateCase{-4, 0}, GateCase{18, 18},
                                           GateCase{40, 18}));

TEST_F(HuntTest, StartResetsFiveAnimalFlagsAndCreatesTheTutorialMarker) {
  // Everything is first set to a value that start must change, so a passing check cannot come from
  // a default.
  for (const char* a : mainmenu::kAnimals) fo::store().setInt(a, 1);
  mainmenu::totalEnemy_ = 7;
  engine.setTimeScale(0);
  fo::audio::setListenerVolume(0);
  mainmenu& m = buildMenu();
  // The instance is already set before any frame has run, by the create and enable step in
  // buildMenu.
  EXPECT_EQ(mainmenu::Instance(), &m);
  frames(1);
  for (const char* a : {"rhinoceros", "bear", "boar", "wolf", "elephant"}) EXPECT_EQ(fo::store().getInt(a), 0) << a;
  for (const char* a : {"lion", "stag", "gazelle"}) EXPECT_EQ(fo::store().getInt(a), 1) << a;
  EXPECT_EQ(mainmenu::totalEnemy_, 0);
  EXPECT_EQ(engine.timeScale(), 1);
  // A missing key also reads as 0, so only hasKey shows that the marker was really written.
  EXPECT_TRUE(fo::store().hasKey("levelOneTut"));
  EXPECT_EQ(fo::store().getInt("levelOneTut"), 0);
  EXPECT_FALSE(m.soundButton[0]->activeSelf()) << "volume 0 shows the sound-off icon";
  EXPECT_TRUE(m.soundButton[1]->activeSelf());
  EXPECT_TRUE(m.mainpannel);
  EXPECT_FALSE(m.gunselection->activeSelf());
  EXPECT_FALSE(m.animalevel[0]->activeSelf());

  // Each call flips the volume between 0 and 1. It starts at 0 here, so the first call turns the
  // sound on and the second turns it off again.
  m.VolumeAdjustment();
  EXPECT_EQ(fo::audio::listenerVolume(), 1);
  EXPECT_TRUE(m.soundButton[0]->activeSelf());
  m.VolumeAdjustment();
  EXPECT_EQ(fo::audio::listenerVolume(), 0);
  EXPECT_TRUE(m.soundButton[1]->activeSelf());
}

TEST_F(HuntTest, ReturningFromAHuntOpensTheAnimalPanelOrTheGunSelection) {
  for (int tutorial : {1, 0}) {
    // A stored 1 asks the menu to open past its main panel; start uses the request up by writing
    // 0, so the second pass has to set it again.
    fo::store().setInt("levelsmenu", 1);
    fo::store().setInt("levelOneTut", tutorial);
    mainmenu& m = buildMenu();
    frames(1);
    EXPECT_EQ(fo::store().getInt("levelsmenu"), 0);
    EXPECT_TRUE(m.animalpanel);
    EXPECT_FALSE(m.mainpannel);
    EXPECT_EQ(m.main_[1]->activeSelf(), tutorial == 1) << "tutorial seen: straight to the animals";
    EXPECT_EQ(m.animalbackbutton->activeSelf(), tutorial == 1);
    EXPECT_EQ(m.gunselection->activeSelf(), tutorial == 0) << "otherwise through play()";
    EXPECT_FALSE(m.main_[0]->activeSelf());
    // Both passes share one engine, so the old menu is removed, with a frame to let that happen,
    // before the next is built.
    engine.destroy(&m.object());
    frames(1);
  }
}

TEST_F(HuntTest, ChoosingAnAnimalLeavesOnlyItsFlagSet) {
  mainmenu& m = buildMenu();
  frames(1);
  m.lionsetction(6);
  for (size_t i = 0; i < mainmenu::kAnimals.size(); ++i)
    EXPECT_EQ(fo::store().getInt(mainmenu::kAnimals[i]), i == 6 ? 1 : 0) << mainmenu::kAnimals[i];
  EXPECT_EQ(mainmenu::kAnimals[6], std::string("stag"));
  EXPECT_TRUE(m.gunselection->activeSelf());
  EXPECT_FALSE(m.main_[1]->activeSelf());

  // The gun selection is hidden again so that the later check proves the second call opened it.
  m.gunselection->setActive(false);
  m.lionsetction(9);
  EXPECT_EQ(fo::store().getInt("stag"), 1) << "an unknown number changes no flag";
  EXPECT_EQ(m.animalsNumber, 9);
  EXPECT_TRUE(m.gunselection->activeSelf()) << "but still opens the gun selection";
  EXPECT_FALSE(m.animalpanel);
}

TEST_F(HuntTest, LevelButtonLoadsTheHuntSceneOneSecondLater) {
  mainmenu& m = buildMenu();
  frames(1);
  m.fnc_totalEnemy(3);
  m.EnvironmentSelection(2);
  m.AnimalName("bear");
  m.levelselection(4);
  EXPECT_TRUE(m.loading->activeSelf());
  EXPECT_EQ(mainmenu::currentlevel, 4);
  // At 60 frames a second the delay is about 60 frames. After 55 the old scene is still current,
  // and after 65 the new one is; the margin of five on each side keeps rounding of the time step
  // from deciding the test.
  frames(55);
  EXPECT_EQ(engine.scenes().currentIndex(), 1);
  frames(10);
  EXPECT_EQ(engine.scenes().currentIndex(), 2);
  // These fields are static, so they survive the scene load that replaces the menu's scene.
  EXPECT_EQ(mainmenu::totalEnemy_, 3) << "the choice rides into the hunt";
  EXPECT_EQ(mainmenu::environmentNumber, 2);
}

// Menu states and what Escape and back() make of them.
struct NavCase {
  // One row is a way into a state, the key or call that leaves it, and the result. The name
  // becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  void (*enter)(mainmenu&);  // from the started main panel
  bool byEscape;
  bool main, animal, quit, weapons;  // panel flags after
  bool mainShown, animalShown, quitShown, weaponsShown, levelsShown;
};

class Navigation : public HuntTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, EscapeAndBackFollowTheTable) {
  const NavCase& c = GetParam();
  mainmenu& m = buildMenu();
  frames(1);
  c.enter(m);
  // All level lists are switched on after entering the state, so levelsShown tells whether the
  // step under test closed them, whatever the way in had done.
  for (const fo::ObjectRef& l : m.animalevel) l->setActive(true);
  if (c.byEscape)
    pressEscape();
  else
    m.back();
  EXPECT_EQ(m.mainpannel, c.main);
  EXPECT_EQ(m.animalpanel, c.animal);
  EXPECT_EQ(m.quitpannel, c.quit);
  EXPECT_EQ(m.weaponselection, c.weapons);
  EXPECT_EQ(m.main_[0]->activeSelf(), c.mainShown);
  EXPECT_EQ(m.main_[1]->activeSelf(), c.animalShown);
  EXPECT_EQ(m.main_[2]->activeSelf(), c.quitShown);
  EXPECT_EQ(m.main_[3]->activeSelf(), c.weaponsShown);
  EXPECT_EQ(m.animalevel[3]->activeSelf(), c.levelsShown);
}

void stay(mainmenu&) {}
// The flags are set by hand first, and then quitpanel() is called with the quit flag already up.
void toQuit(mainmenu& m) {
  m.mainpannel = false;
  m.quitpannel = true;
  m.quitpanel();
}
// Only the flags and the animal panel are changed; the main panel object stays shown. That is why
// the LevelListStateIgnoresBack row expects both panels to be visible.
void toAnimals(mainmenu& m) {
  m.mainpannel = false;
  m.animalpanel = true;
  m.main_[1]->setActive(true);
}
void toWeapons(mainmenu& m) { m.weapons(); }
// Choosing an animal opens the gun selection from the animal panel, so leaving it leads back to
// the animals and not to the main panel.
void toGunsOfAnAnimal(mainmenu& m) {
  toAnimals(m);
  m.lionsetction(2);
}
void toLevelList(mainmenu& m) {
  toAnimals(m);
  m.levelpanel = true;
}

// After byEscape come the four flags, then the five shown states. Escape and back() differ in
// places: on the main panel both raise the quit flag, but only Escape shows the quit panel. On the
// animal panel Escape closes the level lists and back() leaves them, while from the gun selection
// it is the other way round.
INSTANTIATE_TEST_SUITE_P(
    States, Navigation,
    ::testing::Values(
        NavCase{"MainEscapeOpensQuit", stay, true, false, false, true, false, false, false, true, false, true},
        NavCase{"MainBackFlagsQuitButShowsNothing", stay, false, false, false, true, false, true, false, false, false, true},
        NavCase{"QuitEscapeGoesHome", toQuit, true, true, false, false, false, true, false, false, false, true},
        NavCase{"QuitBackGoesHome", toQuit, false, true, false, false, false, true, false, false, false, true},
        NavCase{"AnimalEscapeClosesTheLevelLists", toAnimals, true, true, false, false, false, true, false, false, false, false},
        NavCase{"AnimalBackLeavesTheLevelLists", toAnimals, false, true, false, false, false, true, false, false, false, true},
        NavCase{"WeaponsEscapeGoesHome", toWeapons, true, true, false, false, false, true, false, false, false, true},
        NavCase{"GunSelectionEscapeReturnsToAnimals", toGunsOfAnAnimal, true, false, true, false, false, false, true, false, false, true},
        NavCase{"GunSelectionBackAlsoClosesLevelLists", toGunsOfAnAnimal, false, false, true, false, false, false, true, false, false, false},
        NavCase{"LevelListStateIgnoresBack", toLevelList, false, false, true, false, false, true, true, false, false, true}),
    [](const auto& p) { return std::string(p.param.name); });

// gunpanel() hides the menu root itself, not just one panel, so back() has to show the root again
// as well as hide the gun selection.
TEST_F(HuntTest, WeaponsBackRestoresTheMenuRoot) {
  mainmenu& m = buildMenu();
  frames(1);
  m.gunpanel();
  EXPECT_FALSE(m.main->activeSelf());
  EXPECT_TRUE(m.gunselection->activeSelf());
  m.mainpannel = false;  // gunpanel leaves only weaponselection set
  m.back();
  EXPECT_TRUE(m.main->activeSelf());
  EXPECT_FALSE(m.gunselection->activeSelf());
  EXPECT_TRUE(m.mainpannel);
}

}  // namespace
}  // namespace game::test
