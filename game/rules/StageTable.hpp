// The two records the stage layouts are read into, a stage's starting field and the list of
// stages of one mode in stage order, and the reader that checks a table text against what the
// field can load.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/JsonField.hpp"
#include "game/rules/GameDefines.hpp"

namespace game {

struct Stage {
    // Field-index order; the field reads the first 36 entries.
    std::vector<GameDefines::PANEL_TYPE> panels;

    static constexpr auto jsonFields = std::make_tuple(engine::JsonField{"panels", &Stage::panels});
};

struct StageTable {
    std::vector<Stage> stages;

    static constexpr auto jsonFields =
        std::make_tuple(engine::JsonField{"stages", &StageTable::stages});
};

// A table read from text: the stages when the text is good, else no stages and the reason.
struct ParsedStageTable {
    StageTable table;
    std::optional<std::string> error;
};

// Both tables as the game reads them, and the first problem met.
struct LoadedStageTables {
    StageTable stageData;
    StageTable endlessData;
    std::optional<std::string> error;
};

// Reads and checks one table text: at least one stage, each with 36 cells that are cell values
// (entries past the field are never read, so they are not checked). `resourcePath` only names
// the source in the message.
ParsedStageTable ParseStageTable(std::string_view resourcePath, std::string_view text);

// The compact form of a table that the browser build packs (tools/web/stage_cells.py writes it
// from the JSON at build time), read with the same checks and messages: each stage's 36 cell
// values in field-index order, one byte each, nothing else.
ParsedStageTable ReadStageCells(std::string_view resourcePath, std::span<const std::uint8_t> cells);

}  // namespace game
