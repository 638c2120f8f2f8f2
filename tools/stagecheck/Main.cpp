// stagecheck: plays every stage of a table many times with the sensible player and prints the
// clear rate against each stage's target, the mean drops and the mean final score.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/stagecheck/StageCheck.hpp"

namespace {

// The command line becomes a CheckOptions and a table path, then the table is loaded, checked and
// printed in that order. Arguments are read left to right, so a repeated option or a second path
// replaces the earlier one. Exit code 2 means a bad command line and 1 a table that did not load;
// a broken curve is only reported in the text and still exits with 0.
constexpr std::string_view kUsage =
    "usage: stagecheck [--json] [--games N] [--seed N] [--threads N] [TABLE]\n"
    "  TABLE  a stage table file (default: the shipped " PUZZLE_ASSET_DIR
    "/Stage/StageJson.json)\n";

// The whole text must be one non-negative decimal: "12x", "-3", an empty text and a value too
// large for long all give nullopt.
std::optional<long> Number(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    stagecheck::CheckOptions options;
    bool json = false;
    std::string table = PUZZLE_ASSET_DIR "/Stage/StageJson.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--games" || arg == "--seed" || arg == "--threads") {
            // An option at the very end has no value to read and takes the same error path as a
            // malformed one.
            const auto value = i + 1 < argc ? Number(argv[i + 1]) : std::nullopt;
            if (!value) {
                std::cerr << "stagecheck: " << arg << " needs a number\n" << kUsage;
                return 2;
            }
            // Steps over the value, which would otherwise be read as the table path.
            ++i;
            if (arg == "--games") {
                options.games = static_cast<int>(*value);
            } else if (arg == "--seed") {
                options.seed = static_cast<std::uint32_t>(*value);
            } else {
                options.threads = static_cast<int>(*value);
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "stagecheck: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            table = arg;
        }
    }

    const auto loaded = stagecheck::LoadTableFile(table);
    if (loaded.error) {
        std::cerr << "stagecheck: " << *loaded.error << "\n";
        return 1;
    }
    const auto results = stagecheck::CheckTable(loaded.table, options);
    std::cout << (json ? stagecheck::FormatJson(results) : stagecheck::FormatText(results));
    return 0;
}
