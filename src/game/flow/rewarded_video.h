#pragma once
// What a watched rewarded video pays: the main menu records whether the
// player asked for cash or gold; the amounts come from the ad manager's
// scene data. Without a menu (nothing was asked) it pays nothing.
namespace game {

void payRewardedVideo(int cash, int gold);

}  // namespace game
