#pragma once
// Heightmap terrain made from generator parameters, so a level designer
// shapes hills in data. The object's transform places it; the samples span
// [-sizeX/2, sizeX/2] x [-sizeZ/2, sizeZ/2] in local x/z.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace fo {

class Terrain : public Component {
 public:
  float sizeX = 200, sizeZ = 200;  // metres, > 0
  int resolution = 129;            // samples per side, 2..1025
  float height = 20;               // metres between the lowest and highest possible sample
  int seed = 1;
  float featureSize = 60;          // metres across the largest hills, > 0
  int octaves = 4;                 // 1..8 layers of finer detail
  float roughness = 0.45f;         // how strongly each finer layer counts, 0..1
  float flatRadius = 0;            // metres around the centre held at baseHeight
  float baseHeight = 0;            // local height of the flat centre
  Color lowColor{0.30f, 0.45f, 0.20f, 1};
  Color highColor{0.55f, 0.50f, 0.40f, 1};

  static void describe(TypeBuilder<Terrain>& t);
  void onCreate() override { regenerate(); }

  // resolution * resolution local heights, index = z * resolution + x.
  const std::vector<float>& samples() const { return samples_; }
  int sampleCount() const { return res_; }  // samples per side actually generated
  // Bilinear height at a local position; positions outside are clamped to the edge.
  float heightAt(float localX, float localZ) const;
  Vec3 normalAt(float localX, float localZ) const;
  Vec3 samplePosition(int x, int z) const;
  // World-space height below a world position (through the object's transform).
  float worldHeightAt(Vec3 world) const;
  uint32_t revision() const { return revision_; }

  // Rebuilds the samples from the fields (bad values are clamped with a warning).
  void regenerate();
  // Uses explicit heights (tools, tests); heights.size() must be resolution^2.
  bool setSamples(int resolution, std::vector<float> heights);

 private:
  std::vector<float> samples_;
  int res_ = 0;
  uint32_t revision_ = 0;
};

void registerTerrainComponents();

}  // namespace fo
