#pragma once
// A view into the scene. Every enabled camera draws, in ascending depth; the
// one with the highest depth among those filling the window is the main view
// (visibility, particles facing). A camera with a smaller `rect` draws into
// that part of the window only, over the cameras before it (a mini map).
#include "platform/engine/type_info.h"

namespace fo {

enum class ClearFlags : int {
  Sky = 0,        // vertical gradient from skyHorizon to skyTop
  SolidColor = 1, // clearColor
  DepthOnly = 2,  // draws over what earlier cameras left (weapon views)
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // degrees, vertical; the game narrows it to zoom
  float nearClip = 0.1f;   // metres, > 0
  float farClip = 1000;    // metres, > nearClip
  ClearFlags clearFlags = ClearFlags::Sky;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  Color skyTop{0.25f, 0.45f, 0.8f, 1};
  Color skyHorizon{0.75f, 0.82f, 0.9f, 1};
  float cloudCover = 0.4f;  // 0 a clear sky .. 1 overcast
  bool fog = true;
  Color fogColor{0.75f, 0.82f, 0.9f, 1};
  float fogStart = 60;  // metres from the eye where fog begins
  float fogEnd = 300;   // metres where fog hides everything
  float depth = 0;      // draw order; the highest is the main camera
  int cullingMask = -1; // bit n set: draws objects on layer n
  bool orthographic = false;
  float orthographicSize = 5;  // metres from the centre to the top edge, > 0; orthographic only
  Vec4 rect{0, 0, 1, 1};       // x, y, width, height as fractions of the window, from the bottom left
  // Orthographic only: > 0 draws the view now and then into a picture of
  // this many pixels a side, shown turned and shifted in between (see
  // CameraPictures); 0 draws it every frame.
  int targetSize = 0;
  float refreshInterval = 0.25f;  // seconds between pictures at most
  float refreshDistance = 4;      // metres the camera moves across its view before a new picture
  // A picture a few hundred pixels across shows no more than this: every
  // model by its low-detail model, the terrain at its coarsest, nothing
  // under a pixel of the picture, no outlines and no sun shadows. false:
  // the detail of a straight view.
  bool coarsePictures = true;

  static void describe(TypeBuilder<Camera>& t);
  void onEnable() override;
  void onDisable() override;
  ~Camera() override;

  // Projection from view space (+z forward) to clip space for a viewport of
  // `aspect` = width / height.
  // `farLimit` pulls the far plane in (the quality's draw distance).
  Mat4 projection(float aspect, float farLimit = 1e30f) const;
  // The orthographic box `halfHeight` metres from the centre to the top edge.
  Mat4 orthographicProjection(float halfHeight, float aspect, float farLimit = 1e30f) const;
  Mat4 view() const;  // world to view space; the object's scale is ignored
  bool drawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1; }

  bool fillsWindow() const { return rect.x <= 0 && rect.y <= 0 && rect.x + rect.z >= 1 && rect.y + rect.w >= 1; }

  // The enabled camera with the highest depth in `engine` of those filling
  // the window (of all when none does), or nullptr.
  static Camera* main(const Engine& engine);

 private:
  template <class> friend class LiveList;
  int liveIndex_ = -1;
};

}  // namespace fo
