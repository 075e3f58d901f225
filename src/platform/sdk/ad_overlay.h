#pragma once
// What the local ad SDK draws, on a canvas of its own above every canvas of
// the game and kept across scene loads: the full-screen advert (a dark
// panel naming its kind, a rewarded video's countdown, the close button),
// the banner and medium-rectangle views at their positions, and the consent
// dialog. The SDK makes it and refreshes it from its state every frame; the
// buttons call back into the SDK through this component's operations.
// Ad-unit identifiers are account secrets: no text or object name shows one.
#include <map>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/ui/text.h"

namespace fo::sdk {

class LocalAdSdk;

class AdOverlay : public Component {
 public:
  static constexpr int kSortOrder = 1'000'000;  // the game's canvases use tens

  // The overlay's root object on `engine`, drawing `sdk`'s state.
  static AdOverlay& create(Engine& engine, LocalAdSdk& sdk);
  // The SDK is going: the buttons stop calling it and the overlay goes.
  void release();
  // Shows, hides and fills in the objects to match the SDK's state.
  void refresh();

  // The full-screen advert's close button.
  void Close();
  // The consent dialog's button.
  void AcceptConsent();

  static void describe(TypeBuilder<AdOverlay>& t);

 private:
  void build();
  void refreshFullScreen();
  void refreshViews();

  LocalAdSdk* sdk_ = nullptr;
  ObjectRef fullScreen_, close_, viewsRoot_, consent_;
  Ref<Text> title_, countdown_;
  std::map<std::string, ObjectRef> views_;  // by ad-unit id
};

}  // namespace fo::sdk
