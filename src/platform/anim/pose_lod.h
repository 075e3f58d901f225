#pragma once
// Animation level of detail: how often a character's pose is sampled, by
// its distance from the main camera and whether that camera can see it.
//   "lod": {"bands": [{"distance": 20, "every": 2}, {"distance": 45, "every": 4}],
//           "offscreenEvery": 8, "aimDegrees": 6, "center": [0, 1, 0], "radius": 1.2}
// Nearer than the first band, in the camera's crosshair (within aimDegrees
// of its forward) or with no camera, a character is sampled every frame.
// Playback time, cross-fades and events go on every frame whatever the band:
// only the pose waits, and the hit regions on the limbs keep the pose drawn.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace fo {

struct PoseLodBand {
  float distance = 0;  // metres from the camera to the character's centre, and further
  int every = 1;       // frames from one pose to the next, >= 1
  bool operator==(const PoseLodBand&) const = default;
};

struct PoseLod {
  std::vector<PoseLodBand> bands;  // nearest first
  int offscreenEvery = 0;          // frames between poses out of the camera's view; 0: as in view
  float aimDegrees = 0;            // this close to the camera's forward (up to 90): every frame
  Vec3 center{0, 1, 0};            // the character's middle, in its object's space
  float radius = 1;                // metres around `center` the character fills

  // Frames from one pose of `o` to the next, seen from `engine`'s main camera now.
  int interval(const Object& o) const;
  bool operator==(const PoseLod&) const = default;
};

// Counts down to one character's next pose.
class PoseClock {
 public:
  // True when the pose of `o` is sampled this frame. The first frame always
  // is; after it characters of one band are spread over its frames by
  // where they first stood, so a replay of the same game poses them alike.
  bool due(const PoseLod& lod, const Object& o);

 private:
  // lod.interval(o), worked out again only when the main view or `o` has
  // moved since (`lod` is scene data, not changed in play).
  int interval(const PoseLod& lod, const Object& o);

  int left_ = -1;  // frames to wait; -1 before the first pose
  int every_ = 1;
  uint64_t viewSerial_ = 0;  // of the view every_ was worked out for; 0 for none
  uint64_t placedStamp_ = 0;  // o's world stamp then
};

template <>
struct FieldCodec<PoseLod> {
  static const char* kind();
  static void read(const DataView& v, PoseLod& out, ReadContext& ctx, bool required);
};

}  // namespace fo
