// Loading the stage tables through the engine's resources, and serving their stages.
#include "game/board/StageTableManager.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "game/shared/GameContext.hpp"

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;

// Both tables are read at the first use, NORMAL first, and kept in the engine's game context.
const LoadedStageTables& Tables() {
    // This is a reference into the context, so the assignment below fills the cache itself. The
    // result is stored even when a read failed, so a bad table is not read again on later calls.
    std::optional<LoadedStageTables>& tables = GameContext::Current().stageTables;
    if (!tables) {
        auto normal = StageTableManager::LoadStageTableData(GAME_MODE::NORMAL);
        // Both modes name one file today: read and check it once.
        auto endless =
            StageTableManager::fileName[static_cast<std::size_t>(GAME_MODE::NORMAL)] ==
                    StageTableManager::fileName[static_cast<std::size_t>(GAME_MODE::ENDLESS)]
                ? normal
                : StageTableManager::LoadStageTableData(GAME_MODE::ENDLESS);
        // The moves out of normal come after endless has taken its copy, so sharing one file does
        // not empty the ENDLESS table. When both reads fail, the NORMAL message is the one kept.
        tables = LoadedStageTables{
            .stageData = std::move(normal.table),
            .endlessData = std::move(endless.table),
            .error = normal.error ? std::move(normal.error) : std::move(endless.error)};
    }
    return *tables;
}

// Pairs a default table with a message such as "Stage/StageJson: missing or unreadable", so
// callers get a usable object along with the error.
ParsedStageTable Failed(std::string_view resourcePath, std::string_view problem) {
    std::string message(resourcePath);
    message.append(": ").append(problem);
    return {StageTable{}, std::move(message)};
}

// One shared instance that lives until the program ends, which lets GetData return a reference
// even when it has no entry to point to.
const Stage& BlankStage() {
    static const Stage blank{std::vector<PANEL_TYPE>(GameDefines::FieldSize, PANEL_TYPE::_BLANK)};
    return blank;
}

}  // namespace

ParsedStageTable StageTableManager::LoadStageTableData(GAME_MODE mode) {
    // The unsigned cast turns a negative mode into a very large index, so the one comparison below
    // rejects values on both sides of the range.
    const auto modeIndex = static_cast<std::size_t>(mode);
    if (modeIndex >= fileName.size()) {
        return Failed("Stage", "no stage table for game mode " +
                                   std::to_string(static_cast<std::int32_t>(mode)));
    }
    std::string path = "Stage/";
    path.append(fileName[modeIndex]);
    if (!engine::Engine::HasCurrent()) {
        return Failed(path, "cannot be read before the engine runs");
    }
    const engine::Resources& resources = engine::Engine::Current().GetResources();
#ifdef PUZZLE_STAGE_CELLS
    // The browser build packs the compact form, so that no JSON is parsed before its first frame.
    const auto cells = resources.LoadBytes(path, ".cells");
    if (!cells) {
        return Failed(path, "missing or unreadable");
    }
    return ReadStageCells(path, *cells);
#else
    const auto text = resources.LoadText(path);
    if (!text) {
        return Failed(path, "missing or unreadable");
    }
    return ParseStageTable(path, *text);
#endif
}

// The pointer leads into the cached tables, and the first call for a known mode loads them. MAX
// and unlisted values give null without triggering a load.
const StageTable* StageTableManager::GetStage(GAME_MODE mode) {
    switch (mode) {
        case GAME_MODE::NORMAL:
            return &Tables().stageData;
        case GAME_MODE::ENDLESS:
            return &Tables().endlessData;
        case GAME_MODE::DAILY:
            // The daily layouts are stages of the shipped table.
            return &Tables().stageData;
        case GAME_MODE::MAX:
            break;
    }
    return nullptr;
}

const Stage& StageTableManager::GetData(int idx, GAME_MODE mode) {
    const StageTable* table = GetStage(mode);
    if (table == nullptr || idx < 0 || static_cast<std::size_t>(idx) >= table->stages.size()) {
        return BlankStage();
    }
    return table->stages[static_cast<std::size_t>(idx)];
}

int StageTableManager::GetLength(GAME_MODE mode) {
    const StageTable* table = GetStage(mode);
    return table == nullptr ? 0 : static_cast<int>(table->stages.size());
}

// With 50 stages, index 49 and everything above it count as last. With an empty table the limit is
// -1, so index 0 is already last.
bool StageTableManager::IsLastStageIdx(int idx) {
    return idx >= GetLength(GAME_MODE::NORMAL) - 1;
}

// Asking for the error loads both tables if nothing has used them yet, so start-up can call this
// first.
std::optional<std::string> StageTableManager::LoadError() {
    return Tables().error;
}

}  // namespace game
