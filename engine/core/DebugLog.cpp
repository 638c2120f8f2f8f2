/*
 * Stores each log line and, while an echo is set, passes it on at once; taking the lines empties
 * the store but leaves the echo in place.
 */
#include "engine/core/DebugLog.hpp"

#include <cstdio>
#include <utility>

namespace engine {

void DebugLog::Write(LogLevel level, std::string text) {
    lines_.push_back({level, std::move(text)});
    if (echo_ != nullptr) {
        echo_(lines_.back());
    }
}

void DebugLog::SetEcho(LogEcho echo) {
    // Only the step from no echo to one replays the kept lines; swapping echoes repeats nothing.
    if (echo != nullptr && echo_ == nullptr) {
        for (const LogLine& line : lines_) {
            echo(line);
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

std::string EchoText(const LogLine& line) {
    std::string text = "[";
    text += LogLevelName(line.level);
    text += "] ";
    text += line.text;
    return text;
}

void EchoToStandardError(const LogLine& line) {
    // The line break joins the text first, so one fwrite covers the whole line.
    const std::string text = EchoText(line) + '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace engine
