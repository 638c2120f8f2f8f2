// Command-line options of the desktop game.
#include "app/desktop/DesktopOptions.hpp"

#include <charconv>

namespace desktop {

const char* const kUsage =
    "usage: puzzle-game [--seed N] [--record FILE]\n"
    "Plays the game in a window. --seed seeds the random generator; --record writes the session\n"
    "as a puzzle-sim script that replays it (from fresh saved values, with the seed it names).\n";

// Walks the arguments once, left to right. An option that takes a value consumes the next argument
// whatever it looks like, so "--record --seed" records to a file named "--seed". A repeated option
// keeps its last value.
DesktopOptions ParseArguments(const std::vector<std::string>& arguments) {
    DesktopOptions options;
    // The first error ends the loop, so the leftmost bad argument is the one reported.
    for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if ((argument == "--seed" || argument == "--record") && !hasValue) {
            options.error = argument + " needs a value";
        } else if (argument == "--seed") {
            const std::string& value = arguments[++i];
            std::uint32_t seed = 0;
            const auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), seed);
            // Overflow arrives as a failure, while the end check catches trailing text: "12x"
            // parses as 12 but stops at the x. A minus sign is refused because the type is
            // unsigned.
            if (failure != std::errc() || end != value.data() + value.size()) {
                options.error =
                    "--seed needs a whole number from 0 to 4294967295, got \"" + value + "\"";
            }
            options.seed = seed;
        } else if (argument == "--record") {
            options.record = arguments[++i];
        } else {
            options.error = "unknown argument " + argument;
        }
    }
    return options;
}

}  // namespace desktop
