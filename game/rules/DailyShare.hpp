// What a finished daily game shares: the date, the score against the target, a small picture of
// the final field (one symbol per colour, one row a line) and a link that replays the run. The
// link is the game's page with the replay code in its query, "PAGE?replay=CODE".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/rules/CalendarDate.hpp"
#include "game/rules/GameDefines.hpp"

namespace game {

inline constexpr std::string_view kReplayParameter = "replay";

// The picture of a field: six lines of six symbols, one for each colour, one for a fixed cell
// and one for an empty cell.
std::string FieldPicture(const GameDefines::FieldPanels& field);

std::string ReplayLink(std::string_view page, std::string_view code);

// The code a link carries in its replay parameter; a bare code is taken as it is. None when the
// link has no such parameter.
std::optional<std::string> ReplayCodeOfLink(std::string_view link);

struct DailyShare {
    CalendarDate date;
    int score = 0;
    int target = 0;
    bool cleared = false;
    GameDefines::FieldPanels field{};
    std::string link;
};

std::string DailyShareText(const DailyShare& share);

}  // namespace game
