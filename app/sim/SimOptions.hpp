// Command-line options of the headless runner.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/rules/CalendarDate.hpp"

namespace sim {

// --ads fill=F,playfail=F,delay=S; unset values keep the shipped defaults.
struct AdOptions {
    std::optional<double> fill;      // share of load requests answered loaded
    std::optional<double> playFail;  // share of rewarded videos that fail to play
    std::optional<double> delay;     // seconds before the network answers
};

struct SimOptions {
    std::optional<std::filesystem::path> prefsFile;  // none: a fresh in-memory store
    std::optional<std::uint32_t> seed;               // none: the generator stays unseeded
    engine::Vec2i screen{1080, 1920};
    // Pixels per density-independent pixel: what an advert's size is multiplied by.
    float density = 1.0F;
    AdOptions ads;
    std::optional<std::filesystem::path> script;  // none: commands from standard input
    // The local clock starts at kGameClockStart and follows unscaled game time, so that a replay
    // sees the same interstitial pause; else it is the system's.
    bool gameClock = false;
    // --date: the local date the game sees; the game clock then starts at noon of that day.
    std::optional<game::CalendarDate> date;
    // --lang: the one language the device prefers, a shipped code ("de", "pt_BR"); none: the
    // device says nothing and the game shows English (or a saved choice).
    std::optional<std::string> lang;
    // --link: the address the game is opened with, as the page's would be (a share link).
    std::optional<std::string> link;
    // The system's wish for reduced motion, as a browser's prefers-reduced-motion gives it.
    bool reducedMotion = false;
    // The headless port takes the shown buttons as a page's accessible layer would.
    bool accessibleLayer = false;
};

// Where `--clock game` starts.
inline constexpr const char* kGameClockStart = "2026/01/01 12:00:00";

struct ParsedOptions {
    SimOptions options;
    std::string error;  // set when the arguments are wrong
    bool help = false;
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace sim
