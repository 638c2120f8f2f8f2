// Command-line options of the desktop game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct DesktopOptions {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> record;
    bool help = false;
    std::string error;
};

DesktopOptions ParseArguments(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace desktop
