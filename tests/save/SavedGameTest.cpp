// The text form of a game in progress on its own: what is written reads back the same, a text
// of today's form is written again byte for byte, and every text a game cannot come from is
// refused with its reason.
#include "game/save/SavedGame.hpp"
#include "support/JsonValue.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/rules/ScoreLimit.hpp"

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;

// An endless game with a value in every part of the text: a fixed and a coloured cell, bars of
// both orientations, the largest score and a set flag. In a 3 by 3 piece a horizontal bar takes
// cells 3, 4 and 5 and a vertical one takes 1, 4 and 7, and trayTypes has to agree with that or
// the reader refuses the text.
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
    game.score = kMaxScore;  // the most a saved game holds
    // Far below the score, yet the flag of a reached target stays unset: an endless game has no
    // target to reach.
    game.targetScore = 35;
    game.stalemate = true;
    return game;
}

TEST(SavedGame, WhatIsWrittenReadsBackTheSame) {
    const SavedGame game = Sample();
    // Filled beforehand to show that a successful read clears the message instead of leaving an
    // old one behind.
    std::string error = "stale";
    const std::optional<SavedGame> read = ReadSavedGame(SavedGameToText(game), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, game);
    EXPECT_TRUE(error.empty());
}

TEST(SavedGame, NumbersNoGameHoldsAreRefused) {
    const testing_support::JsonValue base =
        testing_support::JsonValue::parse(SavedGameToText(Sample()));
    struct Case {
        const char* key;
        testing_support::JsonValue value;
    };
    // The numbers step over one border each: one above the score limit, the largest int, one above
    // that, and the largest unsigned 64-bit value, which would turn into -1 if it were squeezed
    // into a signed number. The others have the wrong kind, such as a fraction for a score or a 1
    // where true or false belongs.
    const Case cases[] = {
        {"score", kMaxScore + 1}, {"score", 2147483647},
        {"score", 2147483648LL},  {"score", 18446744073709551615ULL},
        {"score", 1.5},           {"level", -1},
        {"stalemate", 1},         {"mode", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        testing_support::JsonValue text = base;
        // Starts from the good text each time, so a single entry is wrong and the error has to
        // name that key.
        text[c.key] = c.value;
        std::string error;
        EXPECT_FALSE(ReadSavedGame(text.dump(), error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
}

// A stage game at level 114 as the game writes it today; stored files hold this form.
constexpr const char* kStoredText =
    R"({"field":[5,6,6,6,6,6,6,2,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,0],)"
    R"("level":114,"mode":0,"score":27,"scoreReached":false,"stage":14,"stalemate":false,)"
    R"("target":40,"tray":[[6,3,6,6,1,6,6,0,6],[6,6,6,2,2,2,6,6,6],[6,6,6,0,1,3,6,6,6]],)"
    R"("trayTypes":[1,0,0],"version":1})";

TEST(SavedGame, AStoredTextOfTodaysFormIsWrittenAgainByteForByte) {
    std::string error;
    // This text was not made by the writer in the test, unlike in the round trip above. A change
    // made to reader and writer alike would still pass there but fails here.
    const std::optional<SavedGame> read = ReadSavedGame(kStoredText, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->mode, GAME_MODE::NORMAL);
    EXPECT_EQ(read->stageIdx, 14);
    EXPECT_EQ(read->level, 114);
    // Ties the stored numbers to their meaning: 5 is a fixed cell, 6 a blank one, 0 to 3 are the
    // colours, and 1 in trayTypes is vertical. Renumbering one of these enums would make stored
    // games read differently.
    EXPECT_EQ(read->field[0], PANEL_TYPE::_CANTDELETE);
    EXPECT_EQ(read->field[7], PANEL_TYPE::_2);
    EXPECT_EQ(read->tray[0][7], PANEL_TYPE::_0);
    EXPECT_EQ(read->trayTypes[0], SELECT_PANEL_TYPE::VERTICAL);
    EXPECT_EQ(read->score, 27);
    EXPECT_EQ(read->targetScore, 40);
    // Byte for byte includes the order of the keys, which is alphabetical, and the absence of
    // spaces.
    EXPECT_EQ(SavedGameToText(*read), kStoredText);
}

TEST(SavedGame, EveryRefusalSaysItsReason) {
    const testing_support::JsonValue base = testing_support::JsonValue::parse(kStoredText);
    using Edit = void (*)(testing_support::JsonValue&);
    // The edits capture nothing, so a plain function pointer is enough to hold them.
    struct Case {
        Edit edit;
        const char* error;
    };
    // Messages are compared whole, so each row also shows which check comes first. A cell value of
    // 7 is out of range, while 4 lies within the range and still stands for no cell. Setting
    // trayTypes[0] to 0 calls the vertical bar horizontal, and its middle row 6, 1, 6 is no full
    // bar. The flag fails both ways: set with 27 of 40, and unset with 40 of 40.
    const Case cases[] = {
        {[](testing_support::JsonValue& j) { j = testing_support::JsonValue::array(); },
         "it is not a JSON object"},
        {[](testing_support::JsonValue& j) { j["version"] = 0; }, "it has version 0, not 1"},
        // Another version is named as such, whatever else its text holds.
        {[](testing_support::JsonValue& j) {
             j["version"] = 2;
             j.erase("tray");
         },
         "it has version 2, not 1"},
        {[](testing_support::JsonValue& j) { j["version"] = "1"; },
         R"("version" is not a whole number)"},
        {[](testing_support::JsonValue& j) { j.erase("version"); }, R"("version" is missing)"},
        {[](testing_support::JsonValue& j) { j["mode"] = 2; }, R"("mode" is out of range)"},
        {[](testing_support::JsonValue& j) { j["mode"] = nullptr; },
         R"("mode" is not a whole number)"},
        {[](testing_support::JsonValue& j) { j["stage"] = -1; }, R"("stage" is out of range)"},
        {[](testing_support::JsonValue& j) { j["level"] = 1.5; },
         R"("level" is not a whole number)"},
        {[](testing_support::JsonValue& j) { j["level"] = 2147483648LL; },
         R"("level" is out of range)"},
        {[](testing_support::JsonValue& j) { j["field"].erase(0); },
         R"("field" is not a list of 36)"},
        {[](testing_support::JsonValue& j) { j["field"] = testing_support::JsonValue::object(); },
         R"("field" is not a list of 36)"},
        {[](testing_support::JsonValue& j) { j["field"][3] = 7; }, R"("field" is out of range)"},
        {[](testing_support::JsonValue& j) { j["field"][3] = "6"; },
         R"("field" is not a whole number)"},
        {[](testing_support::JsonValue& j) { j["field"][3] = 4; },
         "field cell 3 holds 4, which is no cell value"},
        {[](testing_support::JsonValue& j) { j["tray"].erase(2); }, R"("tray" is not a list of 3)"},
        {[](testing_support::JsonValue& j) { j["tray"][1].erase(0); },
         R"("tray" is not a list of 9)"},
        {[](testing_support::JsonValue& j) { j["tray"][1] = 6; }, R"("tray" is not a list of 9)"},
        {[](testing_support::JsonValue& j) { j["tray"][1][0] = -1; }, R"("tray" is out of range)"},
        {[](testing_support::JsonValue& j) { j["tray"][1][0] = 1; },
         "tray slot 1 is not a bar of its orientation"},
        {[](testing_support::JsonValue& j) { j["tray"][1][4] = 5; },
         "tray slot 1 is not a bar of its orientation"},
        {[](testing_support::JsonValue& j) { j["trayTypes"][0] = 0; },
         "tray slot 0 is not a bar of its orientation"},
        {[](testing_support::JsonValue& j) { j["trayTypes"].erase(0); },
         R"("trayTypes" is not a list of 3)"},
        {[](testing_support::JsonValue& j) { j["trayTypes"][2] = 2; },
         R"("trayTypes" is out of range)"},
        {[](testing_support::JsonValue& j) { j["score"] = -3; }, R"("score" is out of range)"},
        {[](testing_support::JsonValue& j) { j["score"] = "ten"; },
         R"("score" is not a whole number)"},
        {[](testing_support::JsonValue& j) { j["score"] = 18446744073709551615ULL; },
         R"("score" is out of range)"},
        {[](testing_support::JsonValue& j) { j.erase("target"); }, R"("target" is missing)"},
        {[](testing_support::JsonValue& j) { j["scoreReached"] = 1; },
         R"("scoreReached" is not true or false)"},
        {[](testing_support::JsonValue& j) { j.erase("stalemate"); }, R"("stalemate" is missing)"},
        {[](testing_support::JsonValue& j) { j["scoreReached"] = true; },
         "the score and the target do not agree with the flag of a reached target"},
        {[](testing_support::JsonValue& j) { j["score"] = 40; },
         "the score and the target do not agree with the flag of a reached target"},
        {[](testing_support::JsonValue& j) {
             // Score 40, target 40 and the flag agree with each other here, so the refusal can
             // only come from the endless mode.
             j["mode"] = 1;
             j["score"] = 40;
             j["scoreReached"] = true;
         },
         "an endless game has no target to reach"},
    };
    for (const Case& c : cases) {
        // A copy, because an edit may remove whole entries that the next row needs.
        testing_support::JsonValue text = base;
        c.edit(text);
        SCOPED_TRACE(text.dump());
        std::string error;
        EXPECT_FALSE(ReadSavedGame(text.dump(), error));
        EXPECT_EQ(error, c.error);
    }
    // Nothing at all, an object cut off, text after a complete object, and valid JSON that is no
    // object. They share one message.
    for (const char* text : {"", "{\"version\":1,", "{} x", "null"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ReadSavedGame(text, error));
        EXPECT_EQ(error, "it is not a JSON object");
    }
}

}  // namespace
}  // namespace game
