// The text form of a game in progress on its own: what is written reads back the same, and
// numbers that JSON allows but a game cannot hold are refused with a reason.
#include "game/save/SavedGame.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;

// Turns a filled-in game into text and reads it back, once unchanged and once for each of several
// bad values. Both tests use this sample, so each refusal comes from the one value replaced in a
// text that otherwise reads. A failed read gives an empty optional and a reason in the string
// passed in.
SavedGame Sample() {
    SavedGame game;
    game.mode = GAME_MODE::ENDLESS;
    game.stageIdx = 0;
    game.level = 12;
    game.field.fill(PANEL_TYPE::_BLANK);
    game.field[3] = PANEL_TYPE::_CANTDELETE;
    game.field[20] = PANEL_TYPE::_3;
    for (auto& piece : game.tray) {
        piece.fill(PANEL_TYPE::_BLANK);
    }
    game.tray[0][3] = game.tray[0][4] = game.tray[0][5] = PANEL_TYPE::_1;
    game.tray[1][1] = PANEL_TYPE::_0;
    game.tray[1][4] = PANEL_TYPE::_2;
    game.tray[1][7] = PANEL_TYPE::_3;
    game.tray[2][3] = game.tray[2][4] = game.tray[2][5] = PANEL_TYPE::_0;
    game.trayTypes = {SELECT_PANEL_TYPE::HORISONTAL, SELECT_PANEL_TYPE::VERTICAL,
                      SELECT_PANEL_TYPE::HORISONTAL};
    // The largest int, so the round trip covers the upper limit that the refusal test exceeds by
    // one.
    game.score = 2147483647;
    game.targetScore = 35;
    game.stalemate = true;
    return game;
}

TEST(SavedGame, WhatIsWrittenReadsBackTheSame) {
    const SavedGame game = Sample();
    // Starts non-empty to prove that a successful read clears it.
    std::string error = "stale";
    const std::optional<SavedGame> read = ReadSavedGame(SavedGameToText(game), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, game);
    EXPECT_TRUE(error.empty());
}

TEST(SavedGame, NumbersNoGameHoldsAreRefused) {
    const nlohmann::json base = nlohmann::json::parse(SavedGameToText(Sample()));
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    // 2147483648 is one above the largest int, and 18446744073709551615 would turn into -1 if
    // narrowed to one. 1.5 must not be cut to 1, nor the number 1 taken for true.
    const Case cases[] = {
        {"score", 2147483648LL}, {"score", 18446744073709551615ULL},
        {"score", 1.5},          {"level", -1},
        {"stalemate", 1},        {"mode", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        // A fresh copy for each case, so an earlier bad value cannot cause the refusal.
        nlohmann::json text = base;
        text[c.key] = c.value;
        std::string error;
        EXPECT_FALSE(ReadSavedGame(text.dump(), error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
