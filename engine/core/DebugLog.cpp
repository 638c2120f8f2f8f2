#include "engine/core/DebugLog.hpp"

#include <cstdio>
#include <utility>

namespace engine {

void DebugLog::Write(LogLevel level, std::string text) {
    if (echo_) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), text.c_str());
    }
    lines_.push_back({level, std::move(text)});
}

std::vector<LogLine> DebugLog::TakeLines() {
    return std::exchange(lines_, {});
}

std::string_view LogLevelName(LogLevel level) {
    return level == LogLevel::Warning ? "warning" : "normal";
}

}  // namespace engine
