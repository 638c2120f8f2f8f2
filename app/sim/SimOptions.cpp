/*
 * Reads the command line of the headless runner into one options value, stopping at the first
 * mistake with a message for the user. ParseOptions walks the arguments once, hands each option's
 * value to a parser that accepts it whole or not at all, and takes the one argument without a dash
 * as the script. Rules that tie two options together wait until the walk is over, because options
 * may come in any order. When the error is set, the options hold only what was read before it and
 * should not be used.
 */
#include "app/sim/SimOptions.hpp"
#include "engine/io/NumberText.hpp"

#include <algorithm>
#include <charconv>

#include "game/shared/Translator.hpp"

namespace sim {

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace level would be visible in this file only.
const char* const kUsage =
    "usage: puzzle-sim [--prefs FILE] [--seed N] [--screen WxH] [--density D]\n"
    "                  [--ads fill=F,playfail=F,delay=S] [--clock game|system]\n"
    "                  [--date YYYY-MM-DD] [--link LINK] [--lang CODE] [SCRIPT]\n"
    "Runs the game headless; commands come from SCRIPT or, without one, from standard input.\n";

namespace {

// The type of `value` sets the range: for std::uint32_t both "-1" and "4294967296" fail. Text left
// over after the digits fails as well, so "12px" is no number.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Chosen over the template for a double, because an exact non-template match wins. On failure
// `value` keeps what it held.
bool ParseNumber(const std::string& text, double& value) {
    const std::optional<double> parsed = engine::ParseDouble(text);
    value = parsed.value_or(value);
    return parsed.has_value();
}

// Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x1920x2" fails because
// "1920x2" is not a whole number. `screen` is written only once both sides have passed.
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

// "fill=0.5,delay=2": each key once, shares from 0 to 1, a delay from 0 to 60 seconds.
std::string ParseAds(const std::string& text, AdOptions& ads) {
    std::size_t start = 0;
    // The test is <= so that an empty last item is still seen: "fill=1," and an empty text are
    // refused instead of passing unnoticed. For "fill=0.5,delay=2", 16 characters long, the passes
    // cover 0 to 8 and 9 to 16; start then becomes 17 and the loop ends.
    while (start <= text.size()) {
        // Without a further comma find gives npos, the largest size, and min turns it into the end
        // of the text.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        const std::size_t equals = item.find('=');
        const std::string key = item.substr(0, equals);
        double value = 0.0;
        if (equals == std::string::npos || !ParseNumber(item.substr(equals + 1), value)) {
            return "--ads needs key=value items (fill, playfail, delay), got \"" + item + "\"";
        }
        // Points at the field the key fills, so one piece of code checks and stores all three. The
        // field itself records whether the key was already given.
        std::optional<double>* slot = key == "fill"       ? &ads.fill
                                      : key == "playfail" ? &ads.playFail
                                      : key == "delay"    ? &ads.delay
                                                          : nullptr;
        if (slot == nullptr) {
            return "--ads: unknown key \"" + key + "\" (fill, playfail, delay)";
        }
        if (slot->has_value()) {
            return "--ads: " + key + " given twice";
        }
        const double high = key == "delay" ? 60.0 : 1.0;
        // Written as a negated "inside the range" because every comparison with NaN is false: this
        // form refuses it, where `value < 0.0 || value > high` would not.
        if (!(value >= 0.0 && value <= high)) {
            return "--ads: " + key + " must be from 0 to " + (key == "delay" ? "60" : "1");
        }
        *slot = value;
        start = end + 1;
    }
    return {};
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    // Which of two values was meant cannot be told: every option is given at most once.
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "-h" || argument == "--help") {
            // Help does not end the walk, so a mistake in a later argument can still set the error
            // beside this flag.
            parsed.help = true;
        } else if (argument == "--prefs" || argument == "--seed" || argument == "--screen" ||
                   argument == "--density" || argument == "--ads" || argument == "--clock" ||
                   argument == "--date" || argument == "--link" || argument == "--lang") {
            if (!hasValue) {
                parsed.error = argument + " needs a value";
                return parsed;
            }
            // Only the option's name is compared, so repeating it with the same value is refused
            // too.
            if (std::find(given.begin(), given.end(), argument) != given.end()) {
                parsed.error = argument + " given twice";
                return parsed;
            }
            given.push_back(argument);
            // Moves past the value, which is taken as it stands even when it begins with a dash:
            // in `--prefs --seed`, "--seed" is the file name.
            const std::string& value = arguments[++i];
            if (argument == "--prefs") {
                if (value.empty()) {
                    parsed.error = "--prefs needs a file name, got \"\"";
                    return parsed;
                }
                parsed.options.prefsFile = value;
            } else if (argument == "--seed") {
                std::uint32_t seed = 0;
                if (!ParseNumber(value, seed)) {
                    parsed.error =
                        "--seed needs a whole number from 0 to 4294967295, got \"" + value + "\"";
                    return parsed;
                }
                parsed.options.seed = seed;
            } else if (argument == "--clock") {
                if (value != "game" && value != "system") {
                    parsed.error = "--clock needs game or system, got \"" + value + "\"";
                    return parsed;
                }
                parsed.options.gameClock = value == "game";
            } else if (argument == "--density") {
                double density = 0.0;
                // The negated range refuses NaN as well, as in ParseAds.
                if (!ParseNumber(value, density) || !(density >= 0.5 && density <= 8.0)) {
                    parsed.error = "--density needs a number from 0.5 to 8, got \"" + value + "\"";
                    return parsed;
                }
                parsed.options.density = static_cast<float>(density);
            } else if (argument == "--link") {
                parsed.options.link = value;
            } else if (argument == "--date") {
                parsed.options.date = game::CalendarDate::Parse(value);
                if (!parsed.options.date) {
                    parsed.error = "--date needs a date as YYYY-MM-DD, got \"" + value + "\"";
                    return parsed;
                }
            } else if (argument == "--lang") {
                if (game::FindLanguage(value) == nullptr) {
                    // Collected from the game's own language table, so the message lists the codes
                    // that FindLanguage is asked about.
                    std::string codes;
                    for (const game::Language& language : game::kLanguages) {
                        codes += (codes.empty() ? "" : ", ") + std::string(language.code);
                    }
                    parsed.error =
                        "--lang needs a shipped language (" + codes + "), got \"" + value + "\"";
                    return parsed;
                }
                parsed.options.lang = value;
            } else if (argument == "--ads") {
                parsed.error = ParseAds(value, parsed.options.ads);
                if (!parsed.error.empty()) {
                    return parsed;
                }
            } else if (!ParseScreen(value, parsed.options.screen)) {
                // Only --screen can get this far, since the other names have branches above. An
                // option added to the list of names needs its own branch before this one, or its
                // value would be read as a screen size.
                parsed.error =
                    "--screen needs WxH in pixels (16 to 16384 each), got \"" + value + "\"";
                return parsed;
            }
        } else if (!argument.empty() && argument[0] == '-') {
            // Anything else with a leading dash ends here, a lone "-" included, so a mistyped
            // option is not taken for a script file.
            parsed.error = "unknown option " + argument;
            return parsed;
        } else if (parsed.options.script) {
            parsed.error = "only one script file may be given";
            return parsed;
        } else {
            parsed.options.script = argument;
        }
    }
    if (parsed.options.date) {
        // The date is the game clock's: the system's clock has a date of its own.
        if (std::find(given.begin(), given.end(), "--clock") != given.end() &&
            !parsed.options.gameClock) {
            // Refused only when --clock was really typed: gameClock is false by default, and a
            // --date alone must not fail for that.
            parsed.error = "--date sets the game clock; it cannot go with --clock system";
            return parsed;
        }
        // A date alone is enough to turn the game clock on.
        parsed.options.gameClock = true;
    }
    return parsed;
}

}  // namespace sim
