/*
 * Passes a non-empty callback through unchanged and replaces an empty one with a stderr printer.
 */
#include "platform/store/stderr_log.h"

#include <cstdio>
#include <utility>

namespace fo::store_detail {

LogFn orStderr(LogFn log) {
  if (log) return log;
  return [](std::string_view line) {
    // A string_view may lack a terminating null, so its length bounds the print.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
  };
}

}  // namespace fo::store_detail
