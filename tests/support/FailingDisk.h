#pragma once

#include <cerrno>
#include <cstring>

#include "engine/Files.h"

namespace testing_support {

// A disk that takes every write but refuses to put a finished file in its place: each rename
// fails with `error`, so no save lands and the old files stay.
inline engine::FileOps renamesRefused(int error = EIO) {
    return engine::FileOps::posixAfter(
        [error](const char* call) { return std::strcmp(call, "rename") == 0 ? error : 0; });
}

}  // namespace testing_support
