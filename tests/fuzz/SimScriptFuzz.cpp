// libFuzzer target: puzzle-sim's script and option readers on any bytes. Every line either reads
// as a command whose values are within what the runner can carry out, or is refused with a
// message; the first line, split at spaces, does the same as the options.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/sim/SimCommand.hpp"
#include "app/sim/SimOptions.hpp"

namespace {

// Aborts when the parser breaks its contract for one line; a refusal with a message passes, since
// refusing bad input is a right answer.
void CheckLine(std::string_view line) {
    const sim::ParsedLine parsed = sim::ParseCommand(line);
    const std::size_t firstWord = line.find_first_not_of(" \t\r");
    // A '#' opens a comment only as the first character that is not a blank: "  # x" counts as
    // blank, "step 1 # x" does not. The npos test comes first, so the index is used only when
    // there is a character to look at.
    const bool blank = firstWord == std::string_view::npos || line[firstWord] == '#';
    // A command or a message, never both; neither only for blanks and comments.
    if ((parsed.command && !parsed.error.empty()) ||
        (!parsed.command && parsed.error.empty() && !blank)) {
        std::abort();
    }
    if (!parsed.command) {
        return;
    }
    // The lambda is instantiated for each command type the variant can hold, and `if constexpr`
    // keeps just the branch whose fields that type has. A type with no branch leaves `ok` true, so
    // a new command with values needs a branch here to be checked.
    std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            bool ok = true;
            if constexpr (std::is_same_v<T, sim::StepCommand>) {
                // The ranges are written as what must hold, so in the branches on seconds a NaN
                // fails the comparison and aborts.
                ok = c.frames >= 0 && c.frames <= 10'000'000;
            } else if constexpr (std::is_same_v<T, sim::DtCommand>) {
                // Shorter frames would make `wait` run for ever.
                ok = c.seconds >= sim::kMinFrameSeconds && c.seconds <= 10.0;
            } else if constexpr (std::is_same_v<T, sim::WaitCommand>) {
                ok = c.seconds >= 0.0 && c.seconds <= 86400.0;
            } else if constexpr (std::is_same_v<T, sim::DragCommand>) {
                // Three slots, 0 to 2, and 36 cells, 0 to 35.
                ok = c.slot >= 0 && c.slot <= 2 && c.cell >= 0 && c.cell <= 35;
            } else if constexpr (std::is_same_v<T, sim::TapCommand> ||
                                 std::is_same_v<T, sim::LocateCommand> ||
                                 std::is_same_v<T, sim::RectCommand>) {
                ok = !c.name.empty();
            } else if constexpr (std::is_same_v<T, sim::ShotCommand>) {
                ok = !c.file.empty();
            }
            if (!ok) {
                std::abort();
            }
        },
        *parsed.command);
}

void CheckOptions(std::string_view line) {
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // `<=` lets an empty line, or a space at the end, give an empty argument: "a b " becomes "a",
    // "b" and "". When no space is left, `min` turns npos into the line's size, so the last
    // `start` is size + 1 and the loop ends.
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        arguments.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    const sim::ParsedOptions parsed = sim::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        return;
    }
    const sim::SimOptions& options = parsed.options;
    // An option that was not given passes; one that was given must lie from 0 to `high`, which NaN
    // does not.
    const auto share = [](const std::optional<double>& value, double high) {
        return !value || (*value >= 0.0 && *value <= high);
    };
    if (options.screen.x < 16 || options.screen.y < 16 || options.screen.x > 16384 ||
        options.screen.y > 16384 || !share(options.ads.fill, 1.0) ||
        !share(options.ads.playFail, 1.0) || !share(options.ads.delay, 60.0) ||
        (options.prefsFile && options.prefsFile->empty())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    bool first = true;
    // Split as in CheckOptions, so empty input still gives one empty line and both checks run at
    // least once.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // The first line is read twice, as the options here and as a command below.
        if (first) {
            CheckOptions(line);
            first = false;
        }
        CheckLine(line);
        start = end + 1;
    }
    return 0;
}
