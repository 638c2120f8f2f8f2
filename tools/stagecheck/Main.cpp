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

// Turns the command line into options, loads one stage table, then hands it either to the daily
// pool check or to the check of its stages and writes the resulting report to standard output.
// Messages about bad input go to standard error. Exit status 2 means a bad command line, and 1
// means an unusable table or a daily pool with faults. The stage report ends with 0 whatever its
// curve verdict says.
constexpr std::string_view kUsage =
    "usage: stagecheck [--json] [--games N] [--seed N] [--threads N] [--daily [--dates N]] "
    "[TABLE]\n"
    "  --daily  play the daily pool's layouts at their targets with the pieces of N dates\n"
    "           from 2026-01-01 (default 365) instead of the table's stages\n"
    "  TABLE  a stage table file (default: the shipped " PUZZLE_ASSET_DIR
    "/Stage/StageJson.json)\n";

// The whole text must be a number from 0 up: "12" gives 12, while "12x", "-1", an empty text and a
// value too large for long give nothing.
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
    bool daily = false;
    stagecheck::DailyCheckOptions dailyOptions;
    std::string table = PUZZLE_ASSET_DIR "/Stage/StageJson.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--daily") {
            daily = true;
        } else if (arg == "--games" || arg == "--seed" || arg == "--threads" || arg == "--dates") {
            const auto value = i + 1 < argc ? Number(argv[i + 1]) : std::nullopt;
            if (!value) {
                std::cerr << "stagecheck: " << arg << " needs a number\n" << kUsage;
                return 2;
            }
            // Steps over the value just read, so that the loop doesn't take it for a table path.
            ++i;
            if (arg == "--games") {
                options.games = static_cast<int>(*value);
            } else if (arg == "--dates") {
                dailyOptions.dates = static_cast<int>(*value);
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
            // With several paths the last one wins.
            table = arg;
        }
    }

    const auto loaded = stagecheck::LoadTableFile(table);
    if (loaded.error) {
        std::cerr << "stagecheck: " << *loaded.error << "\n";
        return 1;
    }
    if (daily) {
        // The thread count is the one option the two modes share; the daily check takes its pieces
        // from dates, not from a seed.
        dailyOptions.threads = options.threads;
        const auto results = stagecheck::CheckDailyPool(loaded.table, dailyOptions);
        if (results.empty()) {
            std::cerr << "stagecheck: the table lacks a stage of the daily pool\n";
            return 1;
        }
        std::cout << stagecheck::FormatDailyText(results, dailyOptions.dates);
        // A layout below the minimum clear rate makes the run fail, so a script can test the exit
        // status without reading the report.
        return stagecheck::DailyFaults(results).empty() ? 0 : 1;
    }
    const auto results = stagecheck::CheckTable(loaded.table, options);
    std::cout << (json ? stagecheck::FormatJson(results) : stagecheck::FormatText(results));
    return 0;
}
