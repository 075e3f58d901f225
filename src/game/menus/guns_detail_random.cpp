/*
 * Fills the gun shop's five stat bars from the row of figures that belongs to the gun on display.
 * The shop holds the shown number in GunsSelectionScript::gunsNumber and reaches this component
 * through ins, so it changes the number first and then has the bars redrawn.
 */
#include "game/menus/guns_detail_random.h"

#include "game/menus/guns_selection_script.h"

namespace game {

void GunsDetailRandom::describe(fo::TypeBuilder<GunsDetailRandom>& t) {
  t.name("GunsDetailRandom")
      .field("range", &GunsDetailRandom::range, fo::Required)
      .field("fireRange", &GunsDetailRandom::fireRange, fo::Required)
      .field("accuracy", &GunsDetailRandom::accuracy, fo::Required)
      .field("damage", &GunsDetailRandom::damage, fo::Required)
      .field("clipSize", &GunsDetailRandom::clipSize, fo::Required)
      .field("gunStats", &GunsDetailRandom::gunStats)
      .field("otherStats", &GunsDetailRandom::otherStats)
      .op("CheckGunValue", &GunsDetailRandom::CheckGunValue);
}

void GunsDetailRandom::onCreate() {
  ins = this;
  CheckGunValue();
}

void GunsDetailRandom::CheckGunValue() {
  const int n = GunsSelectionScript::gunsNumber;
  const bool listed = n >= 0 && static_cast<size_t>(n) < gunStats.size();
  // With three rows, gun 2 reads gunStats[2], while gun 3 falls back to otherStats.
  const std::vector<float>& row = listed ? gunStats[static_cast<size_t>(n)] : otherStats;
  const fo::Ref<fo::Image>* bars[kBars] = {&range, &fireRange, &accuracy, &damage, &clipSize};
  for (size_t i = 0; i < kBars; ++i)
    if (fo::Image* bar = bars[i]->get()) bar->setFillAmount(i < row.size() ? row[i] : 0.0f);
}

}  // namespace game
