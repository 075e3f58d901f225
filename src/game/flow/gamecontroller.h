#pragma once
// The referee of a level: takes the level's enemy count from the menu, keeps
// the counters enemies and the gun change, decides win and fail, runs the
// slow-motion ending, shows the complete, fail and pause panels, pays the
// reward and raises the mode's record, and serves the in-level buttons.
// Every advert request of the level goes through requestAd (never fails).
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class gamecontroller : public fo::Component {
 public:
  // Panels of main_menu.
  static constexpr size_t kCompletePanel = 0, kFailPanel = 1, kPausePanel = 2;
  static constexpr float kEndingTimeScale = 0.1f;
  static constexpr float kEndingDelay = 1.5f;     // game seconds from the ending to the panel
  static constexpr float kFailDelay = 1.7f;       // game seconds from the death to the panel
  static constexpr float kLevelIntroDelay = 1.9f;
  static constexpr float kSniperChecks[5] = {0.5f, 0.8f, 1.0f, 1.5f, 2.0f};
  static constexpr float kFailMusicVolume = 0.3f;
  static constexpr float kPauseMusicVolume = 0.2f;
  static constexpr float kResumeMusicVolume = 0.9f;

  static inline fo::Ref<gamecontroller> instance;
  static inline int total_ = 0;               // enemies still alive
  static inline int currentEnemyInLevel = 0;  // enemies placed so far
  static inline bool isNext = false;          // entered through next level
  static inline bool isFire = false;          // the player has fired since process start
  static inline int headShotCounter = 0;      // since process start, never reset
  static inline int bodyShotCounter = 0;

  bool iswin = false;
  bool isLevelFail = false;
  std::vector<fo::ObjectRef> main_menu;  // complete, fail and pause panels
  fo::ObjectRef player;
  std::vector<fo::ObjectRef> playerPosition;
  fo::Ref<fo::Text> totalcount;    // enemies placed so far
  fo::Ref<fo::Text> score;         // killed_
  fo::Ref<fo::Text> countenemies;  // enemies alive
  fo::ObjectRef bonus;             // kill banner; its animator gets "isDie" / "die02"
  fo::ObjectRef gameplay;          // first group of controls; may be absent
  fo::ObjectRef loadingPanel;
  std::vector<fo::ObjectRef> tutEnemies;
  fo::ObjectRef gameplayold;       // second group of controls
  bool justonceads = false;
  std::vector<fo::ObjectRef> environments;
  std::vector<fo::ObjectRef> tutorials;
  fo::Ref<fo::Text> eneniescounter;
  bool isStartNow = false;  // melee enemies may attack
  fo::Ref<fo::AudioSource> buttonSource;
  fo::ObjectRef settings;
  fo::ObjectRef musicTick, autoFireTick, autoFireTickGamePlay, soundTick;
  fo::Ref<fo::AudioSource> musicSource;
  std::vector<fo::ObjectRef> stars;
  fo::Ref<fo::Text> totalEnemyKilledText, headShotText, bodyShotText, levelBonusText, totalRewardText;
  fo::Ref<fo::AudioSource> buttonSound;
  fo::Ref<fo::Text> pickUpText;
  std::vector<std::string> pickUpImageArray;  // picture names by pickup kind
  fo::Ref<fo::Image> pickUpReplaedImage;
  fo::Ref<fo::Animator> animPickUp;
  fo::Ref<fo::AudioSource> winAudio, winAudio1;
  fo::Ref<fo::AudioSource> loseAudio1, loseAudio2;
  int killed_ = 0;  // level score, + 250 per soldier death
  std::vector<fo::ObjectRef> walkingGUI;  // three walking controls, hidden on sniper levels
  fo::ObjectRef enableCompleteEffect;
  fo::Ref<fo::Animator> animForLevelNumber;  // child 2 of its object's child 0 shows the number
  std::vector<fo::ObjectRef> disableForSniperLevels;
  fo::ObjectRef bulletInstantiatePoint;

  static void describe(fo::TypeBuilder<gamecontroller>& t);

  void onCreate() override;
  void onStart() override;
  void onTick() override;

  void CheckIfLevelIsCompleted();
  void UpdateTotalEnemies();
  void CheckAfterSomeTime();
  void OnAfterSomeTime();
  void EndingScene();
  void win();
  void level_complete();
  void fail();
  void pause();
  void resume();
  void restart();
  void home();
  void nextlevel();
  void RateUs(std::string url);
  void GunsPanelActive();
  void SettingPanel(bool isOn);
  void EnableAndDisableMusic();
  void EnableAndDisableSound();
  void IsAutoFireFunction();
  void StrtaingFunctionOnGame();

 private:
  void showOnly(size_t panel);  // shows main_menu[panel], hides the others
  void showControls(bool on);
  bool levelIsOver() const;  // won, lost, or an end panel up
  void applyMusicSwitch();
  void applySoundSwitch();
  void setAutoFireMarks(bool on);
  void loadScene(int index);  // shows the loading panel, then asks for the load

  bool isWinOnce = false;
  bool isWinOnce2 = false;
  bool isFailOnce1 = false;
  bool isFailOnce2 = false;
};

}  // namespace game
