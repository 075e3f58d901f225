#pragma once
// Which of a clip's events a step of playback passes.
#include <vector>

#include "platform/anim/clip.h"

namespace fo {

// Appends the indices of the events passed going from play time `from` to
// `to` (unbounded seconds, see ClipState::time) under `wrap`, in the order
// they are passed; an event passed on several loops comes once per loop. A
// step covers [from, to) forwards and (to, from] backwards, so an event on a
// frame boundary comes once; `throughEnd` adds `to` itself, for a clip
// stopping on its last key. A step over more than kMaxLoopsPerStep loops
// reports only the last of them.
inline constexpr int kMaxLoopsPerStep = 1000;
void passedEvents(const AnimClip& clip, WrapMode wrap, double from, double to, bool throughEnd,
                  std::vector<int>& out);

}  // namespace fo
