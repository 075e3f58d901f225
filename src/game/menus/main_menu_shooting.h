#pragma once
// The menu scene's driver: shows and hides the menu's panels (main menu,
// modes, level selection, gun selection with its shops, settings, quit,
// daily reward, cash and gold deals), keeps the cash and gold displays and
// the music and sound switches, and owns what the menu hands to a level.
// Levels read the class-wide fields below directly; only the menu scene
// creates the component.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"
#include "platform/ui/text.h"

namespace game {

class MainMenuShooting : public fo::Component {
 public:
  // "Levels" + m, m = 1..4: highest level completed in mode m; 0 = none.
  static constexpr const char* kLevels = "Levels";
  static constexpr int kFirstRunModes = 4;

  static inline fo::Ref<MainMenuShooting> ins;
  static inline bool isSetting = false;
  static inline bool isGuns = false;  // open the gun selection when the menu starts
  static inline bool isMusicOn = true;
  static inline bool isSoundOn = true;
  static inline int modeNum = 0;              // 1 easy, 2 challenge, 3 zombie
  static inline int totalEnemiesInLevel = 0;  // enemies the level starts with

  fo::ObjectRef mainMenu;
  fo::ObjectRef modePanel;
  fo::ObjectRef cashDeal;
  fo::ObjectRef goldDeal;
  fo::ObjectRef levelSelection;
  fo::ObjectRef gunSelection;
  fo::ObjectRef guns;  // the shops' panels; hidden while a not-enough-cash message is up
  fo::ObjectRef settingPanel;
  fo::ObjectRef quitPanel;
  fo::ObjectRef lockedSelectionPanel;
  fo::ObjectRef dailyReward;  // its first child is the panel's window
  fo::ObjectRef topBar;
  fo::ObjectRef loadingScreen;
  fo::Ref<fo::Text> coinsText;
  fo::Ref<fo::Text> goldText;
  fo::ObjectRef musicTick, soundTick;
  fo::Ref<fo::AudioSource> musicSource;
  fo::Ref<fo::AudioSource> buttonSound;
  // Whether the last rewarded-video request asked for cash (else gold).
  bool isCashRewarded = false;

  static void describe(fo::TypeBuilder<MainMenuShooting>& t);

  // First run, marker "Levels1": when absent writes "Levels1" .. "Levels4"
  // = 0 and returns true (the menu then shows its daily-reward panel).
  static bool initialiseProgressKeys();

  void onCreate() override;
  void onStart() override;

  // Panels (main_menu_panels.cpp).
  void Play();
  void EasyMode();
  void ChallengeMode();
  void ZombieMode();
  void backFromModeSeelction();
  void BackButtonLevelSelectio();
  void EnterLevelSelection(int levelNumber);
  void SetTotalNumberOfLevelNumber(int number);
  void LockedLevelSelectionPanel();
  void HideLockedLevelSelectionPanel();
  void backFromGuns();
  void EnableGuns();
  void HideGuns();
  void SettingEnabled(bool isSettingEnabled);
  void EnableDailyReward(bool isDailyReward);

  // Dialogs, deals and the outside world (main_menu_dialogs.cpp).
  void CashEnabled(bool isEnabled);
  void GoldEnabled(bool isEnabled);
  void QuitEnabled(bool isQuitEnabled);
  void QuitGame();
  void MoreGames(const std::string& url);
  void RewardedVideo(bool isCash);

  // Displays and switches (main_menu_shooting.cpp).
  void EnableAndDisableMusic();
  void EnableAndDisableSound();
  void UpdateCoins();
  void UpdateGold();

 private:
  void click();
  void setMode(int mode);
  // One deal panel open (or both closed); the canvas draws as a screen
  // overlay while a deal is open and in camera space otherwise.
  void showDeal(fo::ObjectRef& open, fo::ObjectRef& other, bool isEnabled);
  void setOverlay(bool overlay);
  void applyMusic();
  void applySound();
};

}  // namespace game
