// The debug log: lines with a level, kept so that tests and the headless runner can read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Normal, Warning };

struct LogLine {
    LogLevel level = LogLevel::Normal;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

class DebugLog {
public:
    void Log(std::string text) { Write(LogLevel::Normal, std::move(text)); }
    void LogWarning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Write(LogLevel level, std::string text);

    // Every line written since the last call, oldest first.
    std::vector<LogLine> TakeLines();
    const std::vector<LogLine>& Lines() const { return lines_; }

    // Also print each line to standard error (desktop and web builds). Turning it on first
    // prints the lines still kept, so that what the engine said while starting (a preference
    // file it cannot use) is not lost.
    void SetEcho(bool echo);

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

std::string_view LogLevelName(LogLevel level);

}  // namespace engine
