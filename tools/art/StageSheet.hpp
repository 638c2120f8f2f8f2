// The review sheet of a stage table: every stage's starting field drawn small, in order, ten to
// a row (one row per target step), each with its number and the target it is first played for.
#pragma once

#include <optional>
#include <string>

#include "engine/io/Resources.hpp"
#include "engine/io/Texture.hpp"
#include "game/rules/StageTable.hpp"

namespace art {

// The cells are drawn from the packaged cell pictures and the text from the packaged font of
// `resources`; none, with the reason in `error`, when one of them is missing.
std::optional<engine::Texture> DrawStageSheet(const game::StageTable& table,
                                              const engine::Resources& resources,
                                              std::string& error);

}  // namespace art
