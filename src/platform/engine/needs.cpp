/*
 * Checks a component against the needs its type declares and returns one message for each that is
 * not met. unmetNeeds chooses where to search, the tally helpers count matches there and keep the
 * first shortfall, and describe words the need for the message.
 */
#include "platform/engine/needs.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/type_info.h"

namespace fo {
namespace {

struct Tally {
  int matching = 0;        // components of the type
  int complete = 0;        // of those, ones that lack nothing
  std::string firstLack;   // what the first incomplete one lacks
};

void tallyObject(const Need& n, const Object& o, Tally& t) {
  for (const auto& comp : o.components()) {
    if (!n.isType(*comp)) continue;
    ++t.matching;
    // Without a lacking test, a match is complete as it stands.
    const std::string lack = n.lacking ? n.lacking(*comp) : std::string();
    if (lack.empty()) ++t.complete;
    else if (t.firstLack.empty()) t.firstLack = lack;
  }
}

void tallyTree(const Need& n, const Object& o, Tally& t) {
  tallyObject(n, o, t);
  for (const Object* ch : o.children()) tallyTree(n, *ch, t);
}

std::string plural(int count, const std::string& type) {
  return count == 1 ? "a " + type : std::to_string(count) + " " + type;
}

}  // namespace

std::string Need::describe() const {
  // typeName is called only with isType set, since a need of a child alone has neither.
  std::string s = isType ? plural(atLeast, typeName()) : "a child \"" + child + "\"";
  if (isType && !child.empty()) s += " on child \"" + child + "\"";
  if (where == Where::Parents) s += " on the object or a parent";
  if (where == Where::Scene) s += " in the scene";
  return s;
}

std::vector<std::string> unmetNeeds(const Component& c, bool wholeScene) {
  std::vector<std::string> out;
  for (const Need& n : c.type().needs) {
    if (n.applies && !n.applies(c)) continue;
    if (n.where != Need::Where::Object && !wholeScene) continue;
    const std::string head = "needs " + n.describe() + " (" + n.what + ")";
    // The child path is followed first, so a need of the parents climbs from that child, not from
    // the component's object.
    const Object* at = &c.object();
    if (!n.child.empty()) {
      at = at->find(n.child);
      if (!at) {
        out.push_back(head + ": no child \"" + n.child + "\"");
        continue;
      }
    }
    if (!n.isType) continue;  // the child was all it needed
    Tally t;
    switch (n.where) {
      case Need::Where::Object:
        tallyObject(n, *at, t);
        break;
      case Need::Where::Parents:
        for (const Object* o = at; o; o = o->parent()) tallyObject(n, *o, t);
        break;
      case Need::Where::Scene:
        for (const Object* r : c.engine().roots()) tallyTree(n, *r, t);
        break;
    }
    // Only complete matches count. With two wanted and one complete, the message names what an
    // incomplete match lacks if there is one, else it ends in "found 1".
    if (t.complete >= n.atLeast) continue;
    if (!t.firstLack.empty()) out.push_back(head + ": " + t.firstLack);
    else out.push_back(head + ", found " + std::to_string(t.matching));
  }
  return out;
}

}  // namespace fo
