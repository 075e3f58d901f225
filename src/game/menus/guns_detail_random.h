#pragma once
// The gun shop's five stat bars for the gun shown. The figures are scene
// data: one row per gun, and a row for every gun number without one.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"
#include "platform/ui/image.h"

namespace game {

class GunsDetailRandom : public fo::Component {
 public:
  static constexpr size_t kBars = 5;  // range, fire range, accuracy, damage, clip size

  fo::Ref<fo::Image> range, fireRange, accuracy, damage, clipSize;  // horizontal fills, 0..1
  // Row n: the five fills of gun n, in the order of the bars above; a
  // short row reads 0 for the bars it lacks.
  std::vector<std::vector<float>> gunStats;
  std::vector<float> otherStats;  // for any gun number without a row
  static inline fo::Ref<GunsDetailRandom> ins;

  static void describe(fo::TypeBuilder<GunsDetailRandom>& t);

  void onCreate() override;
  // Sets the bars for GunsSelectionScript.gunsNumber.
  void CheckGunValue();
};

}  // namespace game
