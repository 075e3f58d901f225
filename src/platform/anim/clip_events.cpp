#include "platform/anim/clip_events.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fo {

void passedEvents(const AnimClip& clip, WrapMode wrap, double from, double to, bool throughEnd,
                  std::vector<int>& out) {
  if (from == to || clip.events.empty()) return;
  const bool forward = to > from;
  auto passed = [&](double at) {
    if (at == to) return throughEnd;
    return forward ? (at >= from && at < to) : (at <= from && at > to);
  };

  // Where each event sits in unbounded play time: once per clip length for
  // a loop; on the way out and on the way back for a ping-pong.
  const double len = clip.length;
  const bool repeats = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
  const double period = wrap == WrapMode::PingPong ? 2 * len : len;
  double first = 0, last = 0;
  if (repeats) {
    first = std::floor(std::min(from, to) / period);
    last = std::floor(std::max(from, to) / period);
    if (last - first > kMaxLoopsPerStep) {
      if (forward) first = last - kMaxLoopsPerStep;
      else last = first + kMaxLoopsPerStep;
    }
  }

  std::vector<std::pair<double, int>> hits;
  for (int i = 0; i < static_cast<int>(clip.events.size()); ++i) {
    const double t = clip.events[i].time;
    for (double k = first; k <= last; ++k) {
      const double base = k * period;
      if (passed(base + t)) hits.emplace_back(base + t, i);
      // The ends are turning points: passed once, not out and back.
      const bool turnsBack = wrap == WrapMode::PingPong && t > 0 && t < len;
      if (turnsBack && passed(base + 2 * len - t)) hits.emplace_back(base + 2 * len - t, i);
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [forward](const auto& a, const auto& b) {
    return forward ? a.first < b.first : a.first > b.first;
  });
  for (const auto& h : hits) out.push_back(h.second);
}

}  // namespace fo
