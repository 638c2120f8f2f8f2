// libFuzzer target: the stage table readers (the JSON text and the compact form) on any bytes. A
// table either accepts must be one the field can load: every stage with the 36 cells of the
// field, each a value a stage may hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/rules/StageTable.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace {

using PANEL_TYPE = game::GameDefines::PANEL_TYPE;

bool StageValue(PANEL_TYPE value) {
    const auto raw = static_cast<int>(value);
    return (raw >= 0 && raw < static_cast<int>(PANEL_TYPE::MAX)) ||
           value == PANEL_TYPE::_CANTDELETE || value == PANEL_TYPE::_BLANK;
}

// A refusal says why and keeps no stages; an accepted table has stages the field can load, and
// any saved level maps to one of them. Returns whether the table was accepted.
bool CheckTable(const game::ParsedStageTable& parsed) {
    if (parsed.error) {
        if (parsed.error->empty() || !parsed.table.stages.empty()) {
            std::abort();
        }
        return false;
    }
    if (parsed.table.stages.empty()) {
        std::abort();
    }
    const int count = static_cast<int>(parsed.table.stages.size());
    for (const game::Stage& stage : parsed.table.stages) {
        if (stage.panels.size() < static_cast<std::size_t>(game::GameDefines::FieldSize)) {
            std::abort();
        }
        for (int i = 0; i < game::GameDefines::FieldSize; ++i) {
            if (!StageValue(stage.panels[static_cast<std::size_t>(i)])) {
                std::abort();
            }
        }
    }
    for (const int level : {0, 1, count - 1, count, count + 7, 2'147'483'647}) {
        const int index = game::StageIdxForLevel(level, count);
        if (index < 0 || index >= count) {
            std::abort();
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckTable(game::ParseStageTable("Stage/StageJson", text));

    // The same bytes as the compact form: accepted exactly when they are whole stages of cell
    // values, each byte one cell in order.
    const std::span<const std::uint8_t> cells(data, size);
    const auto compact = game::ReadStageCells("Stage/StageJson", cells);
    const auto fieldSize = static_cast<std::size_t>(game::GameDefines::FieldSize);
    bool wanted = size > 0 && size % fieldSize == 0;
    for (const std::uint8_t cell : cells) {
        wanted = wanted && StageValue(static_cast<PANEL_TYPE>(cell));
    }
    if (CheckTable(compact) != wanted) {
        std::abort();
    }
    for (std::size_t i = 0; wanted && i < size; ++i) {
        if (compact.table.stages[i / fieldSize].panels[i % fieldSize] !=
            static_cast<PANEL_TYPE>(cells[i])) {
            std::abort();
        }
    }
    return 0;
}
