#pragma once
// The live (enabled, active) render components of each kind, kept by the
// components themselves so a frame walks short lists instead of the whole
// object tree. Lists hold components of every engine in the process;
// renderers keep those of their own engine.
#include <vector>

namespace fo {

template <class T>
class LiveList {
 public:
  static void add(T* c) {
    if (c->liveIndex_ >= 0) return;
    c->liveIndex_ = static_cast<int>(items().size());
    items().push_back(c);
  }
  static void remove(T* c) {
    if (c->liveIndex_ < 0) return;
    auto& v = items();
    T* last = v.back();
    v[c->liveIndex_] = last;
    last->liveIndex_ = c->liveIndex_;
    v.pop_back();
    c->liveIndex_ = -1;
  }
  static const std::vector<T*>& all() { return items(); }

 private:
  static std::vector<T*>& items() {
    static std::vector<T*> v;
    return v;
  }
};

}  // namespace fo
