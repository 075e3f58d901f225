#pragma once
// The sun's shadow map: one depth texture drawn from the sun over an
// orthographic box round the player, read back with filtered comparisons
// (soft edges) by the lit programs.
#include "platform/engine/math.h"

namespace fo {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes the map `size` texels a side (recreated only on a change), binds
  // it for drawing with its viewport, and clears it. False when the driver
  // refuses the framebuffer.
  bool begin(int size);
  // Binds the depth texture, set to compare, on texture unit `unit`.
  void bindTexture(int unit) const;
  int size() const { return size_; }

  // The sun's view-projection for a box `range` metres round `focus`, its
  // light travelling along `direction`, for a map `size` texels a side. The
  // box moves in whole texels, so shadow edges do not crawl as the player
  // walks.
  static Mat4 fit(Vec3 focus, Vec3 direction, float range, int size);
  // From world space to the map's 0..1 texture and depth coordinates.
  static Mat4 textureMatrix(const Mat4& lightViewProjection);

 private:
  void release();
  unsigned fbo_ = 0, depth_ = 0;
  int size_ = 0;
};

}  // namespace fo
