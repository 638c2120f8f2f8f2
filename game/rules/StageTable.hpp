// The two records the stage layouts are read into: a stage's starting field and the list of
// stages of one mode, in stage order.
#pragma once

#include <tuple>
#include <vector>

#include "engine/io/JsonReader.hpp"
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

}  // namespace game
