#pragma once
// The animal-hunt menu: its main, animal, quit and weapons panels and the
// gun selection, the chosen animal kept as one stored flag per animal, the
// hunt level buttons opened by the stored unlock count, and the start of a
// hunt in scene 2.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/sound_ref.h"
#include "platform/engine/type_info.h"

namespace fo {
class AudioSource;
class Button;
}  // namespace fo

namespace game {

class mainmenu : public fo::Component {
 public:
  // Panels of main_.
  static constexpr size_t kMainPanel = 0, kAnimalPanel = 1, kQuitPanel = 2, kWeaponsPanel = 3;
  static constexpr int kLevelButtons = 19;
  static constexpr int kHuntScene = 2;
  static constexpr float kLoadDelay = 1;  // game seconds the loading overlay shows first
  // Stored flags by animal number: choosing one sets its key to 1, the others to 0.
  static constexpr std::array<const char*, 8> kAnimals = {"lion", "rhinoceros", "bear", "boar",
                                                          "wolf", "elephant", "stag", "gazelle"};
  static constexpr const char* kLionsLevelOpen = "lionslevelopen";  // highest open hunt level
  static constexpr const char* kRemoveAds = "removeads";
  static constexpr const char* kLevelsMenu = "levelsmenu";  // reopen the animal panel at start
  static constexpr const char* kLevelOneTut = "levelOneTut";  // first hunt tutorial seen

  static inline int currentlevel = 0;       // the chosen hunt level, read by the animals
  static inline int totalEnemy_ = 0;        // animals to hunt
  static inline int environmentNumber = 0;  // the chosen hunt environment
  static inline fo::Ref<mainmenu> _instance;
  static mainmenu* Instance() { return _instance.get(); }

  std::vector<fo::ObjectRef> main_;  // main, animal, quit and weapons panels
  fo::ObjectRef main;                // hidden while the gun selection shows
  fo::ObjectRef gunselection;
  fo::ObjectRef animalbackbutton;
  std::vector<fo::ObjectRef> animalevel;        // level-list panels of the animal panel
  std::vector<fo::Ref<fo::Button>> lionsbutton;  // hunt level buttons
  std::vector<fo::ObjectRef> soundButton;       // sound-on and sound-off icons
  fo::ObjectRef loading;
  fo::ObjectRef networkerror;
  fo::Ref<fo::AudioSource> audio;
  fo::SoundRef clip;
  bool mainpannel = false;
  bool animalpanel = false;
  bool quitpannel = false;
  bool weaponselection = false;
  bool levelpanel = false;
  int animalsNumber = 0;
  std::string animalName;

  static void describe(fo::TypeBuilder<mainmenu>& t);
  // First run: "levelOneTut" = 0 when absent; true when it wrote.
  static bool initialiseProgressKeys();

  void onCreate() override;
  void onStart() override;
  void onTick() override;

  void VolumeAdjustment();
  void play();
  void AnimalName(std::string animalNamee);
  void EnvironmentSelection(int env);
  void lionsetction(int animalNumber);
  void gunpanel();
  void weapons();
  void levelselection(int levelnum);
  void LoadLeve();
  void fnc_totalEnemy(int totalEnemy);
  void quitpanel();
  void yes();
  void Networkclose();
  void rateUs();
  void back();

 private:
  enum class Panel { Main, Quit, Animal, Weapons, GunSelection, Other };
  Panel panel() const;
  void navigate(bool byEscape);
  void openAnimalPanel();
  void show(size_t panel, bool on);
  void showOnly(size_t panel);  // that one of main_, none of the others
  void showSoundIcons(bool on);
  void click();
};

}  // namespace game
