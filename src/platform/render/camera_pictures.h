#pragma once
// Cameras that draw now and then instead of every frame. An orthographic
// camera with a `targetSize` draws the scene into an offscreen picture of
// that many pixels a side: a square about the camera wide enough for its
// view to turn any way and to move `refreshDistance` metres before the next
// picture. Each frame the camera's rectangle shows the part of the last
// picture under its present view, turned and shifted with it, and a new
// picture is drawn only when `refreshInterval` seconds have passed, the
// camera has moved that far across its view, turned its line of sight or
// changed its view's size. A map looking straight down redraws the ground a
// few times a second rather than every frame.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/view.h"

namespace fo {

class Camera;

class CameraPictures {
 public:
  // nullptr, with the reason in `error`, when its program does not build.
  static std::unique_ptr<CameraPictures> create(bool gles, std::string& error);
  ~CameraPictures();

  // Whether `camera` is drawn through a picture rather than straight.
  static bool takesPictures(const Camera& camera);
  // When `camera`'s picture is due at `time` (seconds), binds its offscreen
  // target and returns the view to draw it from; the caller draws the scene
  // and rebinds its own framebuffer. `aspect` is the camera's rectangle's.
  std::optional<View> begin(const Camera& camera, float aspect, float time, float drawDistance);
  // Lays `camera`'s last picture over the bound viewport as the camera now
  // sees it; false when it has none, so the camera draws straight.
  bool show(const Camera& camera, float aspect, float drawDistance) const;
  // Drops the pictures of cameras not among `drawn` (disabled or gone): a
  // camera switched on again starts with a fresh picture.
  void keepOnly(const std::vector<const Camera*>& drawn);

 private:
  struct Picture;
  explicit CameraPictures(std::unique_ptr<GlProgram> program);
  std::unique_ptr<GlProgram> program_;
  std::map<const Camera*, std::unique_ptr<Picture>> pictures_;
  unsigned vao_ = 0;
};

}  // namespace fo
