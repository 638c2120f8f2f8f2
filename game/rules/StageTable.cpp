// Reading a stage table text and checking every stage against what the field can load.
#include "game/rules/StageTable.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/io/JsonReader.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {
namespace {

// Turns stage data, given as JSON text or as packed bytes, into a StageTable, and gives one back
// only when each of its stages passes the same check. Both readers refuse an empty table, then run
// CheckStage on the stages in order and stop at the first problem, which Failed puts behind the
// resource path and returns with an empty table. CheckStage returns nothing for a good stage, so a
// text from it means failure. It tests the length first, because the loop after it indexes 36
// cells.
std::optional<std::string> CheckStage(const Stage& stage, std::size_t index) {
    const std::string where = "stage " + std::to_string(index) + ": ";
    constexpr auto kCells = static_cast<std::size_t>(GameDefines::FieldSize);
    if (stage.panels.size() < kCells) {
        return where + "panels has " + std::to_string(stage.panels.size()) + " entries, needs " +
               std::to_string(kCells);
    }
    for (std::size_t i = 0; i < kCells; ++i) {
        if (!IsCellValue(stage.panels[i])) {
            return where + "panel " + std::to_string(i) + " has value " +
                   std::to_string(static_cast<std::int32_t>(stage.panels[i])) +
                   ", allowed are 0-3, 5, 6";
        }
    }
    return std::nullopt;
}

ParsedStageTable Failed(std::string_view resourcePath, std::string_view problem) {
    std::string message(resourcePath);
    message.append(": ").append(problem);
    return {StageTable{}, std::move(message)};
}

}  // namespace

ParsedStageTable ParseStageTable(std::string_view resourcePath, std::string_view text) {
    std::string error;
    auto table = engine::ReadJson<StageTable>(text, error);
    if (!table) {
        return Failed(resourcePath, error);
    }
    if (table->stages.empty()) {
        return Failed(resourcePath, "no stages");
    }
    for (std::size_t i = 0; i < table->stages.size(); ++i) {
        if (auto problem = CheckStage(table->stages[i], i)) {
            return Failed(resourcePath, *problem);
        }
    }
    return {std::move(*table), std::nullopt};
}

ParsedStageTable ReadStageCells(std::string_view resourcePath,
                                std::span<const std::uint8_t> cells) {
    constexpr auto kCells = static_cast<std::size_t>(GameDefines::FieldSize);
    if (cells.empty()) {
        return Failed(resourcePath, "no stages");
    }
    // 72 bytes are two stages, 73 are refused here. The loop below relies on this: each subspan it
    // takes holds a full 36 cells.
    if (cells.size() % kCells != 0) {
        return Failed(resourcePath, std::to_string(cells.size()) +
                                        " bytes are not whole stages of " + std::to_string(kCells) +
                                        " cells");
    }
    StageTable table;
    table.stages.reserve(cells.size() / kCells);
    for (std::size_t at = 0; at < cells.size(); at += kCells) {
        Stage& stage = table.stages.emplace_back();
        stage.panels.reserve(kCells);
        for (const std::uint8_t cell : cells.subspan(at, kCells)) {
            // The byte is cast unchecked; CheckStage, run once the stage is full, turns away what
            // is no cell value.
            stage.panels.push_back(static_cast<GameDefines::PANEL_TYPE>(cell));
        }
        // The stage is already in the table, so its index is the size minus one, 0 for the first.
        if (auto problem = CheckStage(stage, table.stages.size() - 1)) {
            return Failed(resourcePath, *problem);
        }
    }
    return {std::move(table), std::nullopt};
}

}  // namespace game
