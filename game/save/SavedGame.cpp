// The text form of a game in progress: one JSON object, every key required, read and written
// from one declaration of its fields.
#include "game/save/SavedGame.hpp"

#include <array>
#include <limits>
#include <string>
#include <tuple>

#include "engine/io/JsonReader.hpp"
#include "game/rules/ScoreLimit.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;
using engine::JsonField;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Enumerations are saved as their numbers, so renumbering one changes the meaning of games already
// saved.
template <class E>
constexpr int Raw(E value) {
    return static_cast<int>(value);
}

// The game and the version of the form it is written in.
struct Text : SavedGame {
    int version = SavedGame::Version;
};

constexpr auto kVersionField = JsonField{"version", &Text::version}.Required().Within(0, kMaxInt);
constexpr auto kFields = std::make_tuple(
    kVersionField,
    // A daily game in progress is not kept: it is replayed from its start instead.
    JsonField{"mode", &SavedGame::mode}.Required().Within(0, Raw(GAME_MODE::ENDLESS)),
    JsonField{"stage", &SavedGame::stageIdx}.Required().Within(0, kMaxInt),
    JsonField{"level", &SavedGame::level}.Required().Within(0, kMaxInt),
    JsonField{"field", &SavedGame::field}.Required().Within(0, Raw(PANEL_TYPE::_BLANK)),
    JsonField{"tray", &SavedGame::tray}.Required().Within(0, Raw(PANEL_TYPE::_BLANK)),
    JsonField{"trayTypes", &SavedGame::trayTypes}.Required().Within(
        0, Raw(SELECT_PANEL_TYPE::MAX) - 1),
    JsonField{"score", &SavedGame::score}.Required().Within(0, kMaxScore),
    JsonField{"target", &SavedGame::targetScore}.Required().Within(0, kMaxInt),
    JsonField{"scoreReached", &SavedGame::scoreReached}.Required(),
    JsonField{"stalemate", &SavedGame::stalemate}.Required());

// In the words the warning about a discarded game has always used.
std::string Reason(const engine::JsonProblem& problem) {
    using Why = engine::JsonProblem::Reason;
    if (problem.field.empty()) {
        return "it is not a JSON object";
    }
    const std::string key = "\"" + problem.field + "\"";
    switch (problem.reason) {
        case Why::Missing:
            return key + " is missing";
        case Why::OutOfRange:
            return key + " is out of range";
        case Why::WrongKind:
        case Why::WrongSize:
        case Why::NotJson:
            break;
    }
    switch (problem.expected) {
        case engine::JsonKind::Boolean:
            return key + " is not true or false";
        case engine::JsonKind::Array:
            return key + " is not a list of " + std::to_string(problem.size);
        default:
            return key + " is not a whole number";
    }
}

// What the game's rules say of a game whose text is well formed; empty when it could be one.
std::string RuleProblem(const SavedGame& game) {
    for (std::size_t i = 0; i < game.field.size(); ++i) {
        if (!IsCellValue(game.field[i])) {
            return "field cell " + std::to_string(i) + " holds " +
                   std::to_string(Raw(game.field[i])) + ", which is no cell value";
        }
    }
    for (std::size_t slot = 0; slot < SavedGame::SlotCount; ++slot) {
        if (!IsBarPiece(game.tray[slot], game.trayTypes[slot])) {
            return "tray slot " + std::to_string(slot) + " is not a bar of its orientation";
        }
    }
    if (game.mode == GAME_MODE::ENDLESS && game.scoreReached) {
        return "an endless game has no target to reach";
    }
    if (game.mode == GAME_MODE::NORMAL && game.scoreReached != (game.score >= game.targetScore)) {
        return "the score and the target do not agree with the flag of a reached target";
    }
    return {};
}

}  // namespace

std::string SavedGameToText(const SavedGame& game) {
    Text text;
    static_cast<SavedGame&>(text) = game;
    return engine::WriteJsonFields(text, kFields);
}

std::optional<SavedGame> ReadSavedGame(std::string_view text, std::string& error) {
    const engine::ParsedJson parsed = engine::ParseJson(text);
    Text read;
    engine::JsonProblem problem;
    // The version first: a text of another form is refused as such, whatever else it holds.
    if (parsed.errorByte ||
        !engine::ReadJsonFields(parsed.value, read, std::make_tuple(kVersionField), problem)) {
        error = Reason(problem);
        return std::nullopt;
    }
    if (read.version != SavedGame::Version) {
        error = "it has version " + std::to_string(read.version) + ", not " +
                std::to_string(SavedGame::Version);
        return std::nullopt;
    }
    if (!engine::ReadJsonFields(parsed.value, read, kFields, problem)) {
        error = Reason(problem);
        return std::nullopt;
    }
    error = RuleProblem(read);
    if (!error.empty()) {
        return std::nullopt;
    }
    return static_cast<const SavedGame&>(read);
}

}  // namespace game
