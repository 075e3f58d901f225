#pragma once
// Shared by the clip and animator readers: data objects of a fixed shape,
// where a key nobody reads is a typo to report, not to skip.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/data.h"

namespace fo::anim_detail {

using ErrorFn = std::function<void(const DataView& at, const std::string& reason)>;

// Reports every key of object `v` not in `known`; false when there was one.
bool onlyKnownKeys(const DataView& v, std::initializer_list<std::string_view> known, const ErrorFn& error);

}  // namespace fo::anim_detail
