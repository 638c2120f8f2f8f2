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

// Where echoed lines go: standard error on the desktop, the browser's console on the web.
using LogEcho = void (*)(const LogLine& line);

class DebugLog {
public:
    void Log(std::string text) { Write(LogLevel::Normal, std::move(text)); }
    void LogWarning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Write(LogLevel level, std::string text);

    // Every line written since the last call, oldest first.
    std::vector<LogLine> TakeLines();
    const std::vector<LogLine>& Lines() const { return lines_; }

    // Also hands each line to `echo` (none: only keeps them). Turning it on first hands over
    // the lines still kept, so that what the engine said while starting (a preference file it
    // cannot use) is not lost.
    void SetEcho(LogEcho echo);

private:
    std::vector<LogLine> lines_;
    LogEcho echo_ = nullptr;
};

std::string_view LogLevelName(LogLevel level);

// A line as an echo prints it: "[warning] text".
std::string EchoText(const LogLine& line);

// Prints EchoText and a line break to standard error.
void EchoToStandardError(const LogLine& line);

}  // namespace engine
