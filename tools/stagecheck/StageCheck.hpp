// The stage checker: plays a stage table many times, seeded, with the board's rules and the
// tray's own random generation, and reports per stage how often a sensible player reaches the
// stage's target. The designer's view of a table's difficulty curve.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/GameDefines.hpp"
#include "game/rules/SelectPanelType.hpp"
#include "game/rules/StageTable.hpp"

namespace stagecheck {

struct GameResult {
    bool cleared = false;
    int drops = 0;
    int score = 0;
};

struct StageResult {
    int index = 0;
    int target = 0;
    double clearRate = 0.0;  // share of games, 0 to 1
    double meanDrops = 0.0;
    double meanScore = 0.0;
};

struct CheckOptions {
    int games = 200;
    std::uint32_t seed = 1;
    int threads = 0;  // 0: as many as the machine offers, at most eight
};

// A game stops at the target or when no tray piece fits; a runaway game stops after this many
// drops and counts as not cleared.
inline constexpr int MaxDrops = 2000;

// One game from `field`: the tray is filled as at a first play start and drawn from a generator
// seeded with `seed`. Each drop takes the tray piece and cell that score most now and, among
// those, leave the most places where a bar still fits.
GameResult PlayGame(const game::GameDefines::FieldPanels& field, int target, std::uint32_t seed);

// Cells where a bar of this orientation (HORISONTAL or VERTICAL) can be dropped.
int RoomFor(const game::GameDefines::FieldPanels& field, game::SELECT_PANEL_TYPE orientation);

// The target of the first level that plays stage `index`: level `index`.
int StageTarget(int index);

// Game g of every stage uses seed options.seed + g, so a stage's result does not depend on its
// place in the table except through its target.
StageResult CheckStage(const game::GameDefines::FieldPanels& field, int index, int target,
                       const CheckOptions& options);
std::vector<StageResult> CheckTable(const game::StageTable& table, const CheckOptions& options);

// The first 36 cells of a stage.
game::GameDefines::FieldPanels FieldOf(const game::Stage& stage);

// Reads and checks a table file with the game's own loader and its messages.
game::ParsedStageTable LoadTableFile(const std::filesystem::path& file);

// What breaks the shipped curve: the first ten stages clear at least 90 % of games, each block
// of ten has a lower mean than the block before, no stage is below 15 %, and within a block no
// stage is below half of its block's mean. Empty when the curve holds.
std::vector<std::string> CurveFaults(const std::vector<StageResult>& results);

std::string FormatText(const std::vector<StageResult>& results);
std::string FormatJson(const std::vector<StageResult>& results);

}  // namespace stagecheck
