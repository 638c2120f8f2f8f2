// Command-line options of the headless runner.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace sim {

struct SimOptions {
    std::optional<std::filesystem::path> prefsFile;  // none: a fresh in-memory store
    std::optional<std::uint32_t> seed;               // none: the generator stays unseeded
    engine::Vec2i screen{1080, 1920};
    std::optional<std::filesystem::path> script;  // none: commands from standard input
};

struct ParsedOptions {
    SimOptions options;
    std::string error;  // set when the arguments are wrong
    bool help = false;
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace sim
