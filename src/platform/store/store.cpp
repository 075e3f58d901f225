#include "platform/store/store.h"

#include <charconv>
#include <stdexcept>

namespace fo {

std::string Store::key(std::string_view prefix, int index) {
  if (index < 0) {
    throw std::invalid_argument("Store::key: negative index for prefix '" + std::string(prefix) + "'");
  }
  if (!prefix.empty() && prefix.back() >= '0' && prefix.back() <= '9') {
    throw std::invalid_argument("Store::key: prefix '" + std::string(prefix) +
                                "' ends in a digit, so its keys would collide with a shorter prefix's");
  }
  // to_chars, not to_string or streams: save keys must not depend on the
  // player's locale.
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
  std::string out;
  out.reserve(prefix.size() + static_cast<std::size_t>(end - digits));
  out.append(prefix);
  out.append(digits, end);
  return out;
}

}  // namespace fo
