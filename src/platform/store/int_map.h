#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace fo::store_detail {

// Transparent hashing lets a string_view key look up a std::string entry
// without building a temporary string on every per-frame read.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

using IntMap = std::unordered_map<std::string, int32_t, StringHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

}  // namespace fo::store_detail
