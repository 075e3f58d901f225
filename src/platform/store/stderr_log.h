#pragma once

#include "platform/store/store.h"

namespace fo::store_detail {

// The caller's log, or one that writes each line to stderr when none is given,
// so a problem with saved progress is never swallowed.
LogFn orStderr(LogFn log);

}  // namespace fo::store_detail
