#include "app/sim/SimOptions.hpp"

#include <charconv>

namespace sim {

const char* const kUsage =
    "usage: puzzle-sim [--prefs FILE] [--seed N] [--screen WxH] [SCRIPT]\n"
    "Runs the game headless; commands come from SCRIPT or, without one, from standard input.\n";

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseScreen(const std::string& text, engine::Vec2i& screen) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) {
        return false;
    }
    if (w < 16 || h < 16 || w > 16384 || h > 16384) {
        return false;
    }
    screen = {w, h};
    return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "-h" || argument == "--help") {
            parsed.help = true;
        } else if (argument == "--prefs" || argument == "--seed" || argument == "--screen") {
            if (!hasValue) {
                parsed.error = argument + " needs a value";
                return parsed;
            }
            const std::string& value = arguments[++i];
            if (argument == "--prefs") {
                parsed.options.prefsFile = value;
            } else if (argument == "--seed") {
                std::uint32_t seed = 0;
                if (!ParseNumber(value, seed)) {
                    parsed.error =
                        "--seed needs a whole number from 0 to 4294967295, got \"" + value + "\"";
                    return parsed;
                }
                parsed.options.seed = seed;
            } else if (!ParseScreen(value, parsed.options.screen)) {
                parsed.error =
                    "--screen needs WxH in pixels (16 to 16384 each), got \"" + value + "\"";
                return parsed;
            }
        } else if (!argument.empty() && argument[0] == '-') {
            parsed.error = "unknown option " + argument;
            return parsed;
        } else if (parsed.options.script) {
            parsed.error = "only one script file may be given";
            return parsed;
        } else {
            parsed.options.script = argument;
        }
    }
    return parsed;
}

}  // namespace sim
