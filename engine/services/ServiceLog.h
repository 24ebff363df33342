#pragma once
// Where a service without a log of its own reports errors: the current run's error log, if any.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

inline void reportError(Log* log, std::string_view text) {
    if (!log) log = Runtime::currentOrNull() ? &Runtime::current().log() : nullptr;
    if (log) log->error(text);
}

}  // namespace engine
