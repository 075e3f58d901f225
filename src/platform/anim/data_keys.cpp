/*
 * Checks a data object's keys against a fixed list, going on past an unknown one so a single read
 * reports them all.
 */
#include "platform/anim/data_keys.h"

#include <algorithm>

namespace fo::anim_detail {

bool onlyKnownKeys(const DataView& v, std::initializer_list<std::string_view> known, const ErrorFn& error) {
  bool ok = true;
  for (const std::string& key : v.keys()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    error(v[key], "unknown field \"" + key + "\"");
    ok = false;
  }
  return ok;
}

}  // namespace fo::anim_detail
