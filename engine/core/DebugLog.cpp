#include "engine/core/DebugLog.hpp"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

void Print(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level).data(), line.text.c_str());
}

}  // namespace

void DebugLog::Write(LogLevel level, std::string text) {
    lines_.push_back({level, std::move(text)});
    if (echo_) {
        Print(lines_.back());
    }
}

void DebugLog::SetEcho(bool echo) {
    if (echo && !echo_) {
        for (const LogLine& line : lines_) {
            Print(line);
        }
    }
    echo_ = echo;
}

std::vector<LogLine> DebugLog::TakeLines() {
    return std::exchange(lines_, {});
}

std::string_view LogLevelName(LogLevel level) {
    return level == LogLevel::Warning ? "warning" : "normal";
}

}  // namespace engine
