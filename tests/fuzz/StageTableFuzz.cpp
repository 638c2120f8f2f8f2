// libFuzzer target: the stage table reader on any bytes. A table it accepts must be one the field
// can load: every stage with the 36 cells of the field, each a value a stage may hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = game::ParseStageTable("Stage/StageJson", text);
    if (parsed.error) {
        // A refusal says why and keeps no stages.
        if (parsed.error->empty() || !parsed.table.stages.empty()) {
            std::abort();
        }
        return 0;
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
    // Any saved level maps to one of the table's stages.
    for (const int level : {0, 1, count - 1, count, count + 7, 2'147'483'647}) {
        const int index = game::StageIdxForLevel(level, count);
        if (index < 0 || index >= count) {
            std::abort();
        }
    }
    return 0;
}
