// A game in progress as it is kept between launches, so that a game the system closes can be
// continued: how it was started, the field, the tray with its orientations, the score, and
// whether it has already ended. The text form is checked for shape on its own; what depends on
// the stage table and the stored level is checked where it is read back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/GameDefines.hpp"
#include "game/rules/GameMode.hpp"
#include "game/rules/SelectPanelType.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {

struct SavedGame {
    // Raised whenever the text form changes; an older text is not read.
    static constexpr int Version = 1;
    static constexpr std::size_t SlotCount = TraySlotCount;

    GAME_MODE mode = GAME_MODE::NORMAL;
    int stageIdx = 0;
    // The stored level when the game was started.
    int level = 0;
    GameDefines::FieldPanels field{};
    std::array<GameDefines::SelectPanels, SlotCount> tray{};
    std::array<SELECT_PANEL_TYPE, SlotCount> trayTypes{};
    int score = 0;
    int targetScore = 0;
    // The end flags after the last drop: a game saved with one set has ended, and is settled
    // rather than continued.
    bool scoreReached = false;
    bool stalemate = false;

    bool Finished() const { return scoreReached || stalemate; }
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

std::string SavedGameToText(const SavedGame& game);

// The game in `text`, or none with `error` saying what is wrong: not JSON, another version, a
// key missing or of the wrong type or range, a cell that is no cell value, a tray piece that is
// not a bar of its orientation, flags that do not fit the mode and score.
std::optional<SavedGame> ReadSavedGame(std::string_view text, std::string& error);

}  // namespace game
