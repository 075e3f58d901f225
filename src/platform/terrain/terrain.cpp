/*
 * Builds a square grid of heights and answers height and normal queries on it. The grid comes
 * either from layered value noise in regenerate or from the caller through setSamples; both
 * replace samples_ and res_ together and bump revision_. Queries take local coordinates centred on
 * the object and interpolate between samples, falling back to baseHeight while there are none.
 */
#include "platform/terrain/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace fo {
namespace {

// Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way, so a given
// point and seed always hash alike.
uint32_t hash2(int x, int z, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  return h;
}

float lattice(int x, int z, uint32_t seed) {
  // 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
  return static_cast<float>(hash2(x, z, seed) & 0xffffff) / static_cast<float>(0xffffff);
}

// Maps 0, 0.5 and 1 to themselves with zero slope at both ends, so neighbouring noise cells join
// without a crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise in [0, 1] with smooth interpolation between lattice points.
float valueNoise(float x, float z, uint32_t seed) {
  // Floor, not a plain cast: -0.25 must fall in cell -1 with fraction 0.75, whereas truncation
  // would give cell 0 and a negative fraction.
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  const float tx = smooth(x - fx), tz = smooth(z - fz);
  const float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
  const float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

}  // namespace

void Terrain::describe(TypeBuilder<Terrain>& t) {
  t.name("Terrain")
      .field("sizeX", &Terrain::sizeX)
      .field("sizeZ", &Terrain::sizeZ)
      .field("resolution", &Terrain::resolution)
      .field("height", &Terrain::height)
      .field("seed", &Terrain::seed)
      .field("featureSize", &Terrain::featureSize)
      .field("octaves", &Terrain::octaves)
      .field("roughness", &Terrain::roughness)
      .field("flatRadius", &Terrain::flatRadius)
      .field("baseHeight", &Terrain::baseHeight)
      .field("lowColor", &Terrain::lowColor)
      .field("highColor", &Terrain::highColor);
}

void Terrain::regenerate() {
  const std::string where = object().path();
  auto fix = [&](auto& value, auto lo, auto hi, const char* field) {
    if (value >= lo && value <= hi) return;
    log::writeOnce("terrain:" + where + field, log::Level::Warning,
                   log::concat(where, ": Terrain.", field, " ", value, " is out of range, clamped"));
    value = std::clamp(value, lo, hi);
  };
  fix(resolution, 2, 1025, "resolution");
  fix(sizeX, 0.01f, 100000.0f, "sizeX");
  fix(sizeZ, 0.01f, 100000.0f, "sizeZ");
  fix(featureSize, 0.01f, 100000.0f, "featureSize");
  fix(octaves, 1, 8, "octaves");
  fix(roughness, 0.0f, 1.0f, "roughness");

  // samplePosition reads res_ and samples_, so both must be set before the loops below; its y is
  // still zero there and goes unused.
  res_ = resolution;
  samples_.assign(static_cast<size_t>(res_) * res_, 0.0f);
  float norm = 0, amp = 1;
  // Sum of the octave weights: 3 octaves at roughness 0.5 give 1 + 0.5 + 0.25 = 1.75. Dividing by
  // it keeps the noise in 0 to 1, and so h within half of height around baseHeight.
  for (int o = 0; o < octaves; ++o, amp *= roughness) norm += amp;
  const uint32_t s = static_cast<uint32_t>(seed);
  for (int z = 0; z < res_; ++z) {
    for (int x = 0; x < res_; ++x) {
      const Vec3 p = samplePosition(x, z);
      float sum = 0, a = 1, freq = 1.0f / featureSize;
      for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed; otherwise all of them would read the same lattice value
        // at the origin.
        sum += a * valueNoise(p.x * freq, p.z * freq, s + static_cast<uint32_t>(o) * 7919u);
        a *= roughness;
        freq *= 2;
      }
      float h = baseHeight + (sum / norm - 0.5f) * height;
      if (flatRadius > 0) {
        // Blend into the flat centre over a rim of half the radius.
        const float d = std::sqrt(p.x * p.x + p.z * p.z);
        // With flatRadius 10, t is 0 up to distance 10, 0.5 at 12.5 and 1 from 15 outwards.
        const float t = std::clamp((d - flatRadius) / (0.5f * flatRadius), 0.0f, 1.0f);
        h = baseHeight + (h - baseHeight) * smooth(t);
      }
      samples_[static_cast<size_t>(z) * res_ + x] = h;
    }
  }
  ++revision_;
}

bool Terrain::setSamples(int res, std::vector<float> heights) {
  // Two samples a side is the least that forms a cell for heightAt. A rejected call leaves the
  // current grid as it was.
  if (res < 2 || heights.size() != static_cast<size_t>(res) * res) {
    log::warn(object().path(), ": Terrain.setSamples needs resolution^2 heights");
    return false;
  }
  resolution = res_ = res;
  samples_ = std::move(heights);
  ++revision_;
  return true;
}

// Centres the grid on the origin: with res_ 5 and sizeX 100, x = 0, 1 and 4 give -50, -25 and 50.
// Indices are not checked, so callers must stay below res_.
Vec3 Terrain::samplePosition(int x, int z) const {
  const float fx = res_ > 1 ? static_cast<float>(x) / static_cast<float>(res_ - 1) : 0.0f;
  const float fz = res_ > 1 ? static_cast<float>(z) / static_cast<float>(res_ - 1) : 0.0f;
  const float h = samples_.empty() ? baseHeight : samples_[static_cast<size_t>(z) * res_ + x];
  return {(fx - 0.5f) * sizeX, h, (fz - 0.5f) * sizeZ};
}

float Terrain::heightAt(float localX, float localZ) const {
  if (samples_.empty()) return baseHeight;
  // Points beyond the border are clamped and take the height of the nearest edge.
  const float gx = std::clamp((localX / sizeX + 0.5f) * static_cast<float>(res_ - 1), 0.0f,
                              static_cast<float>(res_ - 1));
  const float gz = std::clamp((localZ / sizeZ + 0.5f) * static_cast<float>(res_ - 1), 0.0f,
                              static_cast<float>(res_ - 1));
  // The far edge belongs to the last cell: with res_ 5, gx = 4 gives x0 = 3 and tx = 1, so x0 + 1
  // stays inside the grid.
  const int x0 = std::min(static_cast<int>(gx), res_ - 2);
  const int z0 = std::min(static_cast<int>(gz), res_ - 2);
  const float tx = gx - static_cast<float>(x0), tz = gz - static_cast<float>(z0);
  auto at = [&](int x, int z) { return samples_[static_cast<size_t>(z) * res_ + x]; };
  const float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
  const float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
  return a + (b - a) * tz;
}

// Takes the slope from heights one grid step to either side; a rise of 2 across a span of 4 along
// x gives (-0.5, 1, 0) before normalizing.
Vec3 Terrain::normalAt(float localX, float localZ) const {
  const float ex = sizeX / static_cast<float>(std::max(res_ - 1, 1));
  const float ez = sizeZ / static_cast<float>(std::max(res_ - 1, 1));
  const float dx = heightAt(localX + ex, localZ) - heightAt(localX - ex, localZ);
  const float dz = heightAt(localX, localZ + ez) - heightAt(localX, localZ - ez);
  return glm::normalize(Vec3(-dx / (2 * ex), 1.0f, -dz / (2 * ez)));
}

float Terrain::worldHeightAt(Vec3 world) const {
  const Vec3 local = transform().inverseTransformPoint(world);
  // Goes back through the full transform so that the object's position and scale count in the
  // resulting y.
  return transform().transformPoint({local.x, heightAt(local.x, local.z), local.z}).y;
}

void registerTerrainComponents() { ComponentRegistry::add<Terrain>(); }

}  // namespace fo
