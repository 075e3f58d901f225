// Back navigation of the hunt menu: the Escape key and the back button
// share one table of panel states and differ only in a few details.
#include "game/hunt/hunt_menu.h"

#include "game/hunt/hunt_ui.h"

namespace game {
mainmenu::Panel mainmenu::panel() const {
  const int flags = mainpannel + animalpanel + quitpannel + weaponselection + levelpanel;
  if (flags == 0) return Panel::GunSelection;
  if (flags > 1 || levelpanel) return Panel::Other;
  if (mainpannel) return Panel::Main;
  if (quitpannel) return Panel::Quit;
  if (animalpanel) return Panel::Animal;
  return Panel::Weapons;
}

void mainmenu::navigate(bool byEscape) {
  auto backToMain = [this] {
    mainpannel = true;
    hunt::setShown(animalbackbutton, false);
    showOnly(kMainPanel);
  };
  switch (panel()) {
    case Panel::Main:
      quitpannel = true;
      mainpannel = false;
      hunt::setShown(animalbackbutton, false);
      show(kAnimalPanel, false);
      // Only the key opens the quit panel itself; the back button just leaves.
      if (byEscape) showOnly(kQuitPanel);
      break;
    case Panel::Quit:
      quitpannel = false;
      backToMain();
      break;
    case Panel::Animal:
      animalpanel = false;
      backToMain();
      if (byEscape)
        for (const fo::ObjectRef& list : animalevel) hunt::setShown(list, false);
      break;
    case Panel::Weapons:
      weaponselection = false;
      hunt::setShown(gunselection, false);
      hunt::setShown(main, true);
      backToMain();
      break;
    case Panel::GunSelection:
      animalpanel = true;
      hunt::setShown(animalbackbutton, true);
      showOnly(kAnimalPanel);
      if (!byEscape)
        for (const fo::ObjectRef& list : animalevel) hunt::setShown(list, false);
      break;
    case Panel::Other:
      break;
  }
}

void mainmenu::openAnimalPanel() {
  hunt::setShown(animalbackbutton, true);
  showOnly(kAnimalPanel);
  mainpannel = weaponselection = quitpannel = levelpanel = false;
  animalpanel = true;
}

}  // namespace game
