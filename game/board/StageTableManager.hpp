// The stage layouts of both modes, read once per engine from the packaged JSON text (the browser
// build packs its compact form, ReadStageCells) and served by index.
// A bad table is reported through LoadError() so that start-up can stop with the message; the
// getters stay safe either way.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/GameMode.hpp"
#include "game/rules/StageTable.hpp"

namespace game {

class StageTableManager {
public:
    StageTableManager() = delete;

    static constexpr std::array<std::string_view, 2> fileName{"StageJson", "StageJson"};

    // Reads "Stage/" + fileName[mode] through the running engine's resources.
    static ParsedStageTable LoadStageTableData(GAME_MODE mode);

    // The table of NORMAL or ENDLESS (DAILY draws from NORMAL's); none for any other value.
    static const StageTable* GetStage(GAME_MODE mode);
    // Entry idx of the mode's table; a blank stage (36 blank cells) when there is no such entry.
    static const Stage& GetData(int idx, GAME_MODE mode);
    static int GetLength(GAME_MODE mode);
    static bool IsLastStageIdx(int idx);

    // None when both tables were read and are good.
    static std::optional<std::string> LoadError();
};

}  // namespace game
