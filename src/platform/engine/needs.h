#pragma once
// What a component type needs of its object, its parents and its scene,
// declared once in its `describe` beside its fields, so that `--validate`
// and the shipped-content test catch content that would leave it without:
//
//   t.needs(fo::need<AudioSource>("the gun's fire sound and its other sounds").count(2))
//    .needs(fo::needChild("Pivot/Model", "the gun model"))
//    .needs(fo::need<PlayAudioAtPos>("the pickup sounds").inScene())
//    .needs(fo::need<RandomEnableGunForPickUp>("the scope it gives").when(&Pickup::isCash));
//
// A need is looked for on the component's own object unless it says
// otherwise: `at(path)` a descendant, `inParents()` the object or one of its
// parents, `inScene()` anywhere in the scene. Needs of the parents and the
// scene are checked where a scene is whole, never on a lone template.
// `lacking` says what a found component still misses (the clips of
// fo::needClips in clip_player.h, the trigger flag of fo::needTrigger in
// collider.h).
#include <functional>
#include <string>
#include <vector>

namespace fo {

class Component;
struct TypeInfo;
template <class T> const TypeInfo& typeOf();

struct Need {
  enum class Where { Object, Parents, Scene };

  Where where = Where::Object;
  std::string child;  // a descendant path below the object; "" the object itself
  std::string what;   // what it serves, for the message
  int atLeast = 1;
  // The component type needed; empty for a need of a child object alone.
  std::function<bool(const Component&)> isType;
  std::function<std::string()> typeName;
  // What a found component still lacks ("" when nothing); one that lacks
  // nothing satisfies the need.
  std::function<std::string(const Component&)> lacking;
  // Whether the need holds for this component at all (by its data).
  std::function<bool(const Component&)> applies;

  Need& count(int n) { atLeast = n; return *this; }
  Need& at(std::string path) { child = std::move(path); return *this; }
  Need& inParents() { where = Where::Parents; return *this; }
  Need& inScene() { where = Where::Scene; return *this; }
  template <class C>
  Need& when(bool C::*flag) {
    applies = [flag](const Component& c) { return static_cast<const C&>(c).*flag; };
    return *this;
  }
  // Text of the need for messages and listings: "2 AudioSource at Weapon".
  std::string describe() const;
};

template <class T>
Need need(std::string what) {
  Need n;
  n.what = std::move(what);
  n.isType = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  n.typeName = [] { return typeOf<T>().name; };
  return n;
}

inline Need needChild(std::string path, std::string what) {
  Need n;
  n.what = std::move(what);
  n.child = std::move(path);
  return n;
}

// Every unmet need of `c`, one message each ("needs ..., found ...").
// `wholeScene`: the scene around it is complete, so parents and scene count.
std::vector<std::string> unmetNeeds(const Component& c, bool wholeScene);

}  // namespace fo
