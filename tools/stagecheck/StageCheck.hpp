// The stage checker: plays a stage table many times, seeded, with the board's rules and the
// tray's own random generation, and reports per stage how often a sensible player reaches the
// stage's target. The designer's view of a table's difficulty curve.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/CalendarDate.hpp"
#include "game/rules/DailyPuzzle.hpp"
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

// The same player on a daily layout, with the tray a daily game draws from `pieces`.
GameResult PlayDailyGame(const game::GameDefines::FieldPanels& field, int target,
                         const game::Pcg32& pieces);

// One layout of the daily pool, played at its daily target with the pieces of many dates.
struct DailyLayoutResult {
    int poolIndex = 0;
    int stage = 0;
    int target = 0;
    double clearRate = 0.0;
    double meanDrops = 0.0;
    double meanScore = 0.0;
};

struct DailyCheckOptions {
    int dates = 365;
    game::CalendarDate first{2026, 1, 1};
    int threads = 0;
};

// The least share of games by which every pool layout must be cleared.
inline constexpr double DailyMinClearRate = 0.3;

// Every layout of the pool with the daily pieces of `dates` days from `first` (each day's pieces
// as its own puzzle draws them, whichever layout that day has).
std::vector<DailyLayoutResult> CheckDailyPool(const game::StageTable& table,
                                              const DailyCheckOptions& options);
// Layouts under DailyMinClearRate; empty when the pool holds.
std::vector<std::string> DailyFaults(const std::vector<DailyLayoutResult>& results);
std::string FormatDailyText(const std::vector<DailyLayoutResult>& results, int dates);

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
