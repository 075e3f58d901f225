#pragma once

#include "platform/store/int_map.h"
#include "platform/store/store.h"

namespace fo {

// Keeps everything in memory and forgets it on destruction: for tests, and
// for sessions where no save folder can be had.
class MemoryStore final : public Store {
public:
  bool hasKey(std::string_view key) const override;
  int32_t getInt(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  void forEach(const std::function<void(std::string_view, int32_t)>& visit) const override {
    for (const auto& [key, value] : values_) visit(key, value);
  }

private:
  store_detail::IntMap values_;
};

}  // namespace fo
