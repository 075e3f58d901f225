#pragma once
// Draws a model from content/models/ on its object. A skinned model's
// joints are the objects of the same names below this one (a soldier's
// Body, Head, ArmL, ...), so whatever moves those objects (clips, the
// ragdoll's bodies) moves the skin; a joint with no such object keeps its
// rest place.
//
// A prop may name a low-detail model to draw beyond `lodDistance` and a
// `drawDistance` beyond which it is not drawn at all (small props far off
// cost the software rasteriser for next to nothing seen); the graphics
// quality's lodScale pulls both in. Nothing is drawn beyond the end of the
// camera's fog, where it would be the fog's colour throughout.
#include <vector>

#include "platform/assets/model_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"

namespace fo {

class ModelRenderer : public Component {
 public:
  ModelRef model;              // required: content/models/<model>.glb
  Color color{1, 1, 1, 1};     // multiplies every material's base colour
  Color tintColor{1, 1, 1, 1};  // multiplies again: flashes and fades
  ModelRef lodModel;           // drawn instead beyond lodDistance
  float lodDistance = 0;       // metres from the camera; 0 keeps `model` at any distance
  float drawDistance = 0;      // metres from the camera beyond which it is not drawn; 0: no limit

  static void describe(TypeBuilder<ModelRenderer>& t);
  void onEnable() override;
  void onDisable() override;
  ~ModelRenderer() override;

  // Model space of each joint to world space, in the model's joint order;
  // one matrix (the object's) for a model without a skin.
  void pose(std::vector<Mat4>& out);
  // What to draw at `distance` metres from the camera: `model`, the
  // low-detail model, or nullptr beyond the draw distance.
  const ModelAsset* modelAt(float distance) const;
  // Names of the model's joints that no object below this one carries.
  std::vector<std::string> missingJoints() const;

 private:
  void bindJoints();
  template <class> friend class LiveList;
  int liveIndex_ = -1;
  std::vector<ObjectRef> joints_;  // bound on first use, in the model's joint order
  bool bound_ = false;
};

}  // namespace fo
