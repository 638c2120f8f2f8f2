// The text form of a game in progress: one JSON object, every key required.
#include "game/save/SavedGame.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/io/JsonReader.hpp"

namespace game {
namespace {

using Json = nlohmann::json;
using PANEL_TYPE = GameDefines::PANEL_TYPE;

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();

constexpr const char* kVersion = "version";
constexpr const char* kMode = "mode";
constexpr const char* kStage = "stage";
constexpr const char* kLevel = "level";
constexpr const char* kField = "field";
constexpr const char* kTray = "tray";
constexpr const char* kTrayTypes = "trayTypes";
constexpr const char* kScore = "score";
constexpr const char* kTarget = "target";
constexpr const char* kScoreReached = "scoreReached";
constexpr const char* kStalemate = "stalemate";

template <class E>
constexpr int Raw(E value) {
    return static_cast<int>(value);
}

// Reads the whole object, stopping at the first problem.
class Reader {
public:
    explicit Reader(const Json& json) : json_(json) {}

    const std::string& Error() const { return error_; }
    bool Ok() const { return error_.empty(); }

    // An integer in [min, max]; 0 after a problem.
    int Int(const char* key, int min, int max) {
        const Json* value = Find(key);
        return value != nullptr ? IntOf(*value, key, min, max) : 0;
    }
    bool Bool(const char* key) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return false;
        }
        if (!value->is_boolean()) {
            Fail(std::string("\"") + key + "\" is not true or false");
            return false;
        }
        return value->get<bool>();
    }
    // An array of exactly `size` entries, or none after a problem.
    const Json* Array(const char* key, std::size_t size) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return nullptr;
        }
        return ArrayOf(*value, key, size);
    }
    const Json* ArrayOf(const Json& value, const std::string& what, std::size_t size) {
        if (!value.is_array() || value.size() != size) {
            Fail("\"" + what + "\" is not a list of " + std::to_string(size));
            return nullptr;
        }
        return &value;
    }
    int IntOf(const Json& value, const std::string& what, int min, int max) {
        if (!Ok()) {
            return 0;
        }
        if (!value.is_number_integer()) {
            Fail("\"" + what + "\" is not a whole number");
            return 0;
        }
        const std::int64_t number = value.is_number_unsigned()
                                        ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                              value.get<std::uint64_t>(), kLargest))
                                        : value.get<std::int64_t>();
        if (number < min || number > max) {
            Fail("\"" + what + "\" is out of range");
            return 0;
        }
        return static_cast<int>(number);
    }
    void Fail(std::string what) {
        if (Ok()) {
            error_ = std::move(what);
        }
    }

private:
    const Json* Find(const char* key) {
        if (!Ok()) {
            return nullptr;
        }
        const auto found = json_.find(key);
        if (found == json_.end()) {
            Fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        return &*found;
    }

    const Json& json_;
    std::string error_;
};

void ReadField(Reader& reader, const Json& cells, GameDefines::FieldPanels& field) {
    for (std::size_t i = 0; i < field.size() && reader.Ok(); ++i) {
        const int value = reader.IntOf(cells[i], "field", 0, Raw(PANEL_TYPE::_BLANK));
        if (reader.Ok() && !IsCellValue(static_cast<PANEL_TYPE>(value))) {
            reader.Fail("field cell " + std::to_string(i) + " holds " + std::to_string(value) +
                        ", which is no cell value");
        }
        field[i] = static_cast<PANEL_TYPE>(value);
    }
}

void ReadTray(Reader& reader, const Json& pieces, const Json& types, SavedGame& game) {
    for (std::size_t slot = 0; slot < SavedGame::SlotCount && reader.Ok(); ++slot) {
        game.trayTypes[slot] = static_cast<SELECT_PANEL_TYPE>(
            reader.IntOf(types[slot], kTrayTypes, 0, Raw(SELECT_PANEL_TYPE::MAX) - 1));
        const Json* cells = reader.ArrayOf(pieces[slot], kTray, GameDefines::SelectPanelSize);
        for (std::size_t i = 0; cells != nullptr && i < game.tray[slot].size(); ++i) {
            game.tray[slot][i] = static_cast<PANEL_TYPE>(
                reader.IntOf((*cells)[i], kTray, 0, Raw(PANEL_TYPE::_BLANK)));
        }
        if (reader.Ok() && !IsBarPiece(game.tray[slot], game.trayTypes[slot])) {
            reader.Fail("tray slot " + std::to_string(slot) + " is not a bar of its orientation");
        }
    }
}

void CheckFlags(Reader& reader, const SavedGame& game) {
    if (!reader.Ok()) {
        return;
    }
    if (game.mode == GAME_MODE::ENDLESS && game.scoreReached) {
        reader.Fail("an endless game has no target to reach");
    } else if (game.mode == GAME_MODE::NORMAL &&
               game.scoreReached != (game.score >= game.targetScore)) {
        reader.Fail("the score and the target do not agree with the flag of a reached target");
    }
}

}  // namespace

std::string SavedGameToText(const SavedGame& game) {
    Json field = Json::array();
    for (const PANEL_TYPE cell : game.field) {
        field.push_back(Raw(cell));
    }
    Json tray = Json::array();
    Json types = Json::array();
    for (std::size_t slot = 0; slot < SavedGame::SlotCount; ++slot) {
        Json cells = Json::array();
        for (const PANEL_TYPE cell : game.tray[slot]) {
            cells.push_back(Raw(cell));
        }
        tray.push_back(std::move(cells));
        types.push_back(Raw(game.trayTypes[slot]));
    }
    Json json = Json::object();
    json[kVersion] = SavedGame::Version;
    json[kMode] = Raw(game.mode);
    json[kStage] = game.stageIdx;
    json[kLevel] = game.level;
    json[kField] = std::move(field);
    json[kTray] = std::move(tray);
    json[kTrayTypes] = std::move(types);
    json[kScore] = game.score;
    json[kTarget] = game.targetScore;
    json[kScoreReached] = game.scoreReached;
    json[kStalemate] = game.stalemate;
    return json.dump();
}

std::optional<SavedGame> ReadSavedGame(std::string_view text, std::string& error) {
    const Json json = engine::ParseJson(text).value;
    if (json.is_discarded() || !json.is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    Reader reader(json);
    SavedGame game;
    const int version = reader.Int(kVersion, 0, kMaxInt);
    if (reader.Ok() && version != SavedGame::Version) {
        reader.Fail("it has version " + std::to_string(version) + ", not " +
                    std::to_string(SavedGame::Version));
    }
    game.mode = static_cast<GAME_MODE>(reader.Int(kMode, 0, Raw(GAME_MODE::MAX) - 1));
    game.stageIdx = reader.Int(kStage, 0, kMaxInt);
    game.level = reader.Int(kLevel, 0, kMaxInt);
    if (const Json* cells = reader.Array(kField, GameDefines::FieldSize)) {
        ReadField(reader, *cells, game.field);
    }
    const Json* pieces = reader.Array(kTray, SavedGame::SlotCount);
    const Json* types = reader.Array(kTrayTypes, SavedGame::SlotCount);
    if (pieces != nullptr && types != nullptr) {
        ReadTray(reader, *pieces, *types, game);
    }
    game.score = reader.Int(kScore, 0, kMaxInt);
    game.targetScore = reader.Int(kTarget, 0, kMaxInt);
    game.scoreReached = reader.Bool(kScoreReached);
    game.stalemate = reader.Bool(kStalemate);
    CheckFlags(reader, game);
    if (!reader.Ok()) {
        error = reader.Error();
        return std::nullopt;
    }
    error.clear();
    return game;
}

}  // namespace game
