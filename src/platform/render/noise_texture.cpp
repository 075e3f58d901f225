/*
 * Builds a tiling greyscale noise image on the CPU and keeps it as a one-channel GL texture.
 * makeNoise() blends hashed values at the points of ever finer grids, adds them up with falling
 * weight and scales the sum to bytes; the constructor uploads the result. The same size and seed
 * give the same image. The texture's constructor, destructor and bind() need the GL context
 * current.
 */
#include "platform/render/noise_texture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace fo {
namespace {
constexpr int kSize = 128;

float lattice(int x, int y, int period, uint32_t seed) {
  // The second step brings negative remainders into range: -1 with period 4 gives -1, then 3.
  // Wrapping the coordinates is what makes the image tile.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 16 bits of the hash, scaled to 0 to 1 with both ends included.
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Flat at 0 and 1, so the slope does not jump where two cells meet; 0.25 becomes about 0.156.
float smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

std::vector<uint8_t> makeNoise(int size, uint32_t seed) {
  std::vector<float> sum(static_cast<size_t>(size) * size, 0.0f);
  float amplitude = 1, total = 0;
  // Periods run 4, 8, 16, 32, which at size 128 makes cells of 32, 16, 8 and 4 texels. A size of 8
  // stops after two octaves, before cells get smaller than a texel.
  for (int octave = 0, period = 4; octave < 4 && period <= size; ++octave, period *= 2) {
    const float cell = static_cast<float>(size) / static_cast<float>(period);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // With cells of 32 texels, x = 40 gives fx = 1.25: cell 1, a quarter of the way across.
        const float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = smooth(fx - static_cast<float>(ix)), ty = smooth(fy - static_cast<float>(iy));
        const uint32_t s = seed + static_cast<uint32_t>(octave) * 977u;
        // In the last cell ix + 1 equals the period and wraps to column 0, joining the right edge
        // to the left.
        const float a = lattice(ix, iy, period, s) + (lattice(ix + 1, iy, period, s) - lattice(ix, iy, period, s)) * tx;
        const float b = lattice(ix, iy + 1, period, s) +
                        (lattice(ix + 1, iy + 1, period, s) - lattice(ix, iy + 1, period, s)) * tx;
        sum[static_cast<size_t>(y) * size + x] += amplitude * (a + (b - a) * ty);
      }
    total += amplitude;
    amplitude *= 0.5f;
  }
  std::vector<uint8_t> out(sum.size());
  // Four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875, and dividing by that brings the sum back to
  // 0 to 1. Adding 0.5 rounds instead of cutting off.
  for (size_t i = 0; i < sum.size(); ++i)
    out[i] = static_cast<uint8_t>(std::clamp(sum[i] / total, 0.0f, 1.0f) * 255 + 0.5f);
  return out;
}

NoiseTexture::NoiseTexture() {
  const std::vector<uint8_t> values = makeNoise(kSize, 7);
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are packed one byte a texel, so alignment 1 fits any kSize. GL's default of 4 is put back
  // for other uploads in the context.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

NoiseTexture::~NoiseTexture() { glDeleteTextures(1, &id_); }

void NoiseTexture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, id_);
  // Unit 0 is left active for binds that do not choose a unit.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace fo
