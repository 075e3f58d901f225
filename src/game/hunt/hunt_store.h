#pragma once
// The animal-hunt gun store: four guns on four pages, bought with the
// stored points balance and marked as selected for the hunt.
#include <array>

#include "platform/audio/sound_ref.h"
#include "platform/engine/type_info.h"

namespace fo {
class AudioSource;
class Text;
}  // namespace fo

namespace game {

class storescreen : public fo::Component {
 public:
  static constexpr const char* kTotalPoints = "totalpoints";
  // By page: shotgun, ak47, m4, sniper rifle.
  static constexpr std::array<const char*, 4> kOwned = {"shotgun", "ak47", "m4", "sniper"};  // 1 = owned
  static constexpr std::array<const char*, 4> kChosen = {"Gun2", "Gun3", "Gun4", "Gun5"};    // 1 = selected
  static constexpr std::array<int, 4> kPrices = {15000, 10000, 7500, 5000};                 // points
  static constexpr size_t kShotgun = 0, kAk47 = 1, kM4 = 2, kSniper = 3;

  fo::ObjectRef storescreened;
  fo::ObjectRef shotgun, ak47, m4, sniper;                  // the pages
  fo::ObjectRef buyyshotgun, buyak477, buym44, buysniperr;  // their buy buttons
  fo::Ref<fo::Text> totalScore;
  fo::Ref<fo::AudioSource> audio;
  fo::SoundRef clip;
  fo::ObjectRef mainmenu;  // the menu to return to

  static void describe(fo::TypeBuilder<storescreen>& t);
  void onStart() override;
  void onTick() override;

  void storedd();
  void next1() { turnPage(kShotgun, kAk47); }
  void next2() { turnPage(kAk47, kM4); }
  void next3() { turnPage(kM4, kSniper); }
  void back2() { turnPage(kAk47, kShotgun); }
  void back3() { turnPage(kM4, kAk47); }
  void back4() { turnPage(kSniper, kM4); }
  void mainback();  // mainback1 to mainback4 all lead here
  void buyshotgun() { buy(kShotgun); }
  void buyak47() { buy(kAk47); }
  void buym4() { buy(kM4); }
  void buysniper() { buy(kSniper); }
  void selectshotgun() { select(kShotgun); }
  void selectak47() { select(kAk47); }
  void selectm4() { select(kM4); }
  void selectsniper() { select(kSniper); }
  void PlayGunSelection();

 private:
  const fo::ObjectRef& page(size_t gun) const;
  const fo::ObjectRef& buyButton(size_t gun) const;
  void hideBuyIfOwned(size_t gun);
  void turnPage(size_t from, size_t to);
  void buy(size_t gun);
  void select(size_t gun);
  void click();
};

}  // namespace game
