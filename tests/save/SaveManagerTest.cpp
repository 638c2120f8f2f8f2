// Saved values: level, high score, the interstitial pause and the game in progress, through a
// running headless engine, also when the stored values are damaged or out of range.
#include "game/rules/TrayStageRules.hpp"
#include "game/save/SaveManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "game/board/StagePanel.hpp"
#include "game/board/StageTableManager.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace engine {

// Failure messages show the moment as text rather than as raw bytes.
static void PrintTo(const LocalDateTime& moment, std::ostream* out) {
    *out << moment.ToText() << '.' << std::setfill('0') << std::setw(3) << moment.millisecond;
}

}  // namespace engine

namespace game {
namespace {

using engine::LocalDateTime;
using engine::LogLevel;

// Fixture for the tests that write their values through the running engine. The SaveManager calls
// are static and take no engine, so they act on the one that test_ keeps running, and Prefs() and
// Log() let a test look at the same stored keys and log lines from outside. GoogleTest builds a
// new fixture object for each test, so no test sees the keys or the clock of another.
class SaveManagerTest : public testing::Test {
protected:
    engine::PreferenceStore& Prefs() { return test_.engine.Prefs(); }
    engine::DebugLog& Log() { return test_.engine.Log(); }

    // Picks the warnings out of the engine's log, oldest first. It copies and leaves the log as it
    // is, so a second call counts the same lines again. A test that wants only the warnings of its
    // next step calls Log().TakeLines() first.
    std::vector<engine::LogLine> Warnings() {
        std::vector<engine::LogLine> warnings;
        for (const auto& line : Log().Lines()) {
            if (line.level == LogLevel::Warning) {
                warnings.push_back(line);
            }
        }
        return warnings;
    }

    TestEngine test_;
};

TEST_F(SaveManagerTest, FreshInstallReadsZeroAndNoPause) {
    // The 400 milliseconds matter: they make the truncated moment differ from now, so the checks
    // on the stop time below can tell the two apart.
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    test_.platform.SetLocalNow(now);

    EXPECT_EQ(SaveManager::LoadLevel(), 0);
    EXPECT_EQ(SaveManager::LoadHighScore(), 0.0F);
    // A missing high score reads as 0, and 0 is not greater than 0. The save is therefore refused
    // and must not create the key either.
    EXPECT_FALSE(SaveManager::SaveHighScore(0.0F));
    EXPECT_FALSE(Prefs().HasKey(SaveManager::KEY_HIGHSCORE));

    const LocalDateTime stop = SaveManager::LoadInterstitialStopTime();
    EXPECT_EQ(stop, now.TruncatedToSecond());
    // The default stop time is 12:00:30.000, which is 400 ms before now. A stop time earlier than
    // now means that no pause is running, so a fresh install starts without one.
    EXPECT_LT(stop, now);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveManagerTest, LevelIsStoredAsAnIntegerUnderItsKey) {
    SaveManager::SaveLevel(5);
    // AddLevel reads the stored level, adds to it and stores the sum: 5, then 6, then 7.
    SaveManager::AddLevel(1);
    SaveManager::AddLevel(1);
    EXPECT_EQ(SaveManager::LoadLevel(), 7);
    // The key is spelled out here instead of taken from SaveManager. Levels already stored on a
    // device are found by this exact text, so a changed key has to fail the test.
    EXPECT_EQ(Prefs().GetInt("key_level"), 7);

    SaveManager::DeleteLevel();
    EXPECT_FALSE(Prefs().HasKey("key_level"));
    EXPECT_EQ(SaveManager::LoadLevel(), 0);
}

TEST_F(SaveManagerTest, OnlyAStrictlyGreaterScoreIsANewHighScore) {
    // One row is the score already stored, the score offered, the answer expected from
    // SaveHighScore and the value left in the store afterwards.
    struct Case {
        float stored;
        float score;
        bool isNew;
        float after;
    };
    // The rows cover equal, greater and smaller. The equal row, 42 after 42, is the one that would
    // fail if the comparison became "greater or equal".
    const Case cases[] = {
        {42.0F, 42.0F, false, 42.0F},
        {41.0F, 42.0F, true, 42.0F},
        {41.0F, 40.0F, false, 41.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " then " << c.score);
        // Written straight to the store, past SaveHighScore, because the third row needs 41 to
        // replace the 42 left by the second one, which SaveHighScore would refuse.
        Prefs().SetFloat("key_highScore", c.stored);
        EXPECT_EQ(SaveManager::SaveHighScore(c.score), c.isNew);
        EXPECT_EQ(SaveManager::LoadHighScore(), c.after);
        EXPECT_EQ(Prefs().GetFloat("key_highScore"), c.after);
    }
    SaveManager::DeleteHighScore();
    EXPECT_FALSE(Prefs().HasKey("key_highScore"));
    // With the key gone the old score counts as 0 again, so even a 1 is a new high score, although
    // 41 was stored just before.
    EXPECT_TRUE(SaveManager::SaveHighScore(1.0F));
}

TEST_F(SaveManagerTest, DeletesRemoveTheirOwnKeyAndDeleteAllKeyRemovesEveryKey) {
    SaveManager::SaveLevel(3);
    SaveManager::SaveHighScore(10.0F);
    SaveManager::SaveInterstitialStopTime();
    // A key that SaveManager does not know. It shows further down that DeleteAllKey empties the
    // whole preference store and not just SaveManager's own keys.
    Prefs().SetString("someone_else", "x");

    SaveManager::DeleteInterstitialStopTime();
    EXPECT_FALSE(Prefs().HasKey("key_interstitialstoptime"));
    EXPECT_TRUE(Prefs().HasKey("key_level"));
    EXPECT_TRUE(Prefs().HasKey("key_highScore"));

    SaveManager::DeleteAllKey();
    EXPECT_EQ(SaveManager::LoadLevel(), 0);
    EXPECT_FALSE(Prefs().HasKey("key_highScore"));
    EXPECT_FALSE(Prefs().HasKey("someone_else"));
}

TEST_F(SaveManagerTest, StopTimeIsThreeMinutesFromNowToTheSecond) {
    test_.platform.SetLocalNow(LocalDateTime{2024, 5, 10, 12, 0, 30, 400});
    // Drops the lines logged so far, because the log is compared as a whole below and an extra
    // line would fail it.
    Log().TakeLines();

    SaveManager::SaveInterstitialStopTime();

    // Both moments are logged without their milliseconds. Now is 12:00:30.400, cut to 12:00:30,
    // and three minutes more give 12:03:30, the same text that is stored under the key.
    const std::vector<engine::LogLine> expectedLog = {
        {LogLevel::Normal, "now 2024/05/10 12:00:30"},
        {LogLevel::Normal, "set 2024/05/10 12:03:30"},
    };
    EXPECT_EQ(Log().Lines(), expectedLog);
    EXPECT_EQ(Prefs().GetString("key_interstitialstoptime"), "2024/05/10 12:03:30");

    const LocalDateTime stop = SaveManager::LoadInterstitialStopTime();
    EXPECT_EQ(stop, (LocalDateTime{2024, 5, 10, 12, 3, 30, 0}));
    // Interstitials come back once the stop time is earlier than now.
    EXPECT_FALSE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 29, 999}));
    // The comparison is strict, so at exactly 12:03:30.000 the pause still holds. One millisecond
    // later it is over.
    EXPECT_FALSE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 30, 0}));
    EXPECT_TRUE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 30, 1}));
}

TEST_F(SaveManagerTest, StopTimeCarriesOverMidnight) {
    // Three minutes after 23:58:59 on the last day of the year is 00:01:59 on 1 January, so
    // minute, hour, day, month and year must all carry over.
    test_.platform.SetLocalNow(LocalDateTime{2023, 12, 31, 23, 58, 59, 0});
    SaveManager::SaveInterstitialStopTime();
    EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), (LocalDateTime{2024, 1, 1, 0, 1, 59, 0}));
}

TEST_F(SaveManagerTest, UnreadableStopTimeMeansNoPauseWithOneWarning) {
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    test_.platform.SetLocalNow(now);
    // A real date, but with the day first and dots between the parts, while the stored form is
    // year/month/day. It has to be refused rather than read as some other moment.
    Prefs().SetString("key_interstitialstoptime", "10.05.2024 12:03:30");
    Log().TakeLines();

    // The fallback is the same as for a missing key: the present second, which is already past, so
    // damaged text cannot hold the interstitials back.
    EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), now.TruncatedToSecond());
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1U);
    // The warning quotes the stored text, so the log shows what was found under the key.
    EXPECT_NE(warnings[0].text.find("10.05.2024 12:03:30"), std::string::npos);
    EXPECT_NE(warnings[0].text.find("could not be read"), std::string::npos);
}

// An engine whose preference file starts with the given text.
class StoredValuesTest : public testing::Test {
protected:
    // Starts an engine on a preference file with exactly this text. The old engine goes first, so
    // that two engines are not alive together and the old one cannot write over the new text. The
    // temporary stream closes at the end of its statement, so the text is on disk before the new
    // engine reads it. With Start(FileText()) the argument is read while the old engine still
    // runs, so that call also proves that the saves had reached the file by then.
    void Start(const std::string& text) {
        test_.reset();
        std::ofstream(File(), std::ios::trunc) << text;
        auto options = testing_support::DefaultTestOptions();
        options.prefsFile = File();
        test_ = std::make_unique<TestEngine>(options);
    }
    std::filesystem::path File() const { return folder_.Path() / "prefs.json"; }
    // Returns the file byte for byte, or an empty string if it cannot be opened. The iterators
    // read the raw buffer, so whitespace is not skipped.
    std::string FileText() const {
        std::ifstream in(File());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const auto& line : test_->engine.Log().Lines()) {
            if (line.level == LogLevel::Warning) {
                warnings.push_back(line.text);
            }
        }
        return warnings;
    }

    // Before the engine, so that the engine is gone before its folder.
    testing_support::TempFolder folder_{"saved-values"};
    // Null until Start has run. Warnings() and the SaveManager calls need an engine, so a test
    // calls Start before either.
    std::unique_ptr<TestEngine> test_;
};

TEST_F(StoredValuesTest, OneUnreadableValueCostsOnlyThatValue) {
    // Values are grouped by type and then by key. The level is sound and the high score is a text
    // where a number belongs, so the file as a whole is valid JSON with one bad entry.
    const std::string text = R"({"int":{"key_level":42},"float":{"key_highScore":"x"}})";
    Start(text);
    EXPECT_EQ(SaveManager::LoadLevel(), 42);
    EXPECT_EQ(SaveManager::LoadHighScore(), 0.0F);
    // The second read is on purpose: the count below must still be one warning, not one for each
    // read.
    EXPECT_EQ(SaveManager::LoadHighScore(), 0.0F);
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("key_highScore"), std::string::npos);

    // The unreadable score counts as 0, so 5 is greater and replaces it. The restart that follows
    // then finds a file with nothing left to warn about.
    EXPECT_TRUE(SaveManager::SaveHighScore(5.0F));
    Start(FileText());
    EXPECT_EQ(SaveManager::LoadLevel(), 42);
    EXPECT_EQ(SaveManager::LoadHighScore(), 5.0F);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(StoredValuesTest, ValuesOutOfRangeReadAsZeroWithOneWarningNamingThem) {
    struct Case {
        std::string text;
        int level;
        float highScore;
        const char* warningNames;  // none: no warning
    };
    // The edges are the reason for the odd numbers. A level may be as large as 2147483647 but not
    // negative. Near 2147483648 a float moves in coarse steps: 2147483520 is the largest float
    // below it and is accepted, 2147483904 is the next float above it and is refused. 3.4e38 is
    // finite and still too large. A value stored under the wrong type, such as a level among the
    // floats, reads as 0, and its warning names the key.
    const Case cases[] = {
        {R"({"int":{"key_level":-1}})", 0, 0.0F, "level"},
        {R"({"int":{"key_level":-2147483648}})", 0, 0.0F, "level"},
        {R"({"int":{"key_level":2147483647}})", 2147483647, 0.0F, nullptr},
        {R"({"float":{"key_level":3}})", 0, 0.0F, "key_level"},
        {R"({"float":{"key_highScore":"NaN"}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":"Infinity"}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":"-Infinity"}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":3.4e38}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":2147483904}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":-5}})", 0, 0.0F, "high score"},
        {R"({"float":{"key_highScore":2147483520}})", 0, 2147483520.0F, nullptr},
        {R"({"int":{"key_highScore":7}})", 0, 0.0F, "key_highScore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Start(c.text);
        // Both values are read three times, yet one warning in total is expected for a bad value,
        // so repeated reads must not fill the log.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(SaveManager::LoadLevel(), c.level);
            EXPECT_EQ(SaveManager::LoadHighScore(), c.highScore);
        }
        const auto warnings = Warnings();
        if (c.warningNames == nullptr) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_NE(warnings[0].find(c.warningNames), std::string::npos) << warnings[0];
    }
}

TEST_F(StoredValuesTest, ASavedValueReplacesAnInsaneOneForGood) {
    Start(R"({"int":{"key_level":-7},"float":{"key_highScore":"NaN"}})");
    // A NaN compares false with every score: it must not block the next high score.
    EXPECT_TRUE(SaveManager::SaveHighScore(1.0F));
    // The stored -7 counts as 0 before the addition, so the result is 1 and not -6.
    SaveManager::AddLevel(1);
    EXPECT_EQ(SaveManager::LoadLevel(), 1);
    // One warning for the level and one for the high score. Reading the level again after it was
    // replaced adds none.
    EXPECT_EQ(Warnings().size(), 2U);

    Start(FileText());
    EXPECT_EQ(SaveManager::LoadLevel(), 1);
    EXPECT_EQ(SaveManager::LoadHighScore(), 1.0F);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveManagerTest, TheLevelStopsAtTheLargestInsteadOfWrapping) {
    // One below the limit: the first AddLevel reaches 2147483647 and the second has to stay there.
    // A plain int addition would overflow, which is undefined behaviour in C++.
    SaveManager::SaveLevel(std::numeric_limits<int>::max() - 1);
    SaveManager::AddLevel(1);
    SaveManager::AddLevel(1);
    EXPECT_EQ(SaveManager::LoadLevel(), std::numeric_limits<int>::max());
}

TEST_F(SaveManagerTest, APauseEndingMoreThanThreeMinutesFromNowEndsThreeMinutesFromNow) {
    struct Case {
        const char* stored;
        LocalDateTime stop;
        bool warns;
    };
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    // With now at 12:00:30.400 the latest stop time allowed is 12:03:30. One second more is cut
    // back to it with a warning, exactly 12:03:30 passes untouched, and nearer or past moments are
    // returned as stored.
    const Case cases[] = {
        {"2099/01/01 00:00:00", {2024, 5, 10, 12, 3, 30, 0}, true},
        {"2024/05/10 12:03:31", {2024, 5, 10, 12, 3, 30, 0}, true},
        {"2024/05/10 12:03:30", {2024, 5, 10, 12, 3, 30, 0}, false},
        {"2024/05/10 12:01:00", {2024, 5, 10, 12, 1, 0, 0}, false},
        {"2020/01/01 00:00:00", {2020, 1, 1, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Set again for each row, because the end of the loop body moves the clock on.
        test_.platform.SetLocalNow(now);
        Prefs().SetString("key_interstitialstoptime", c.stored);
        Log().TakeLines();

        EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), c.stop);
        EXPECT_EQ(Warnings().size(), c.warns ? 1U : 0U);
        // A cut pause runs out: it does not move on with the clock.
        test_.platform.SetLocalNow(now.AddMinutes(3));
        // The clock now shows 12:03:30.400. If the far stop time were cut afresh from this moment,
        // the answer would be 12:06:30 and the pause would have no end. The result of the first
        // cut has to last.
        EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), c.stop);
        test_.platform.SetLocalNow(LocalDateTime{2024, 5, 10, 12, 3, 30, 1});
        EXPECT_LT(SaveManager::LoadInterstitialStopTime(),
                  (LocalDateTime{2024, 5, 10, 12, 3, 30, 1}));
    }
}

// A stage game at the stored level 4 that reads back whole: the stage's own field, three bars.
SavedGame StageGameAtLevel4() {
    // Built from the same stage table and target rule that the game uses, so that the checks on
    // loading have nothing to refuse. Tests take a copy and spoil one thing, and the refusal can
    // then come from that change alone. The flags for a reached target and a stalemate keep their
    // defaults.
    SavedGame game;
    game.mode = GAME_MODE::NORMAL;
    game.level = 4;
    game.stageIdx = StageIdxForLevel(game.level, StageTableManager::GetLength(GAME_MODE::NORMAL));
    game.field = StageField(StageTableManager::GetData(game.stageIdx, GAME_MODE::NORMAL).panels);
    for (auto& piece : game.tray) {
        // A piece is a 3 by 3 square stored row by row. Cells 3, 4 and 5 are its middle row, which
        // is where a horizontal bar has to lie.
        piece.fill(GameDefines::PANEL_TYPE::_BLANK);
        piece[3] = GameDefines::PANEL_TYPE::_0;
        piece[4] = GameDefines::PANEL_TYPE::_1;
        piece[5] = GameDefines::PANEL_TYPE::_2;
    }
    game.trayTypes.fill(SELECT_PANEL_TYPE::HORISONTAL);
    // Below the target of level 4, as it must be while the flag of a reached target is not set.
    game.score = 12;
    game.targetScore = GameDefines::GetTargetScore(game.level);
    return game;
}

TEST_F(SaveManagerTest, ASavedGameNotOfItsStageOrLevelIsDiscardedWithItsReason) {
    using PANEL_TYPE = GameDefines::PANEL_TYPE;
    const SavedGame good = StageGameAtLevel4();
    // The cells to spoil are searched for in the real stage and not written as fixed numbers, so
    // the test does not depend on how the stage is laid out.
    std::size_t blank = 0;
    std::size_t fixed = 0;
    while (good.field[blank] != PANEL_TYPE::_BLANK) {
        ++blank;
    }
    while (fixed < good.field.size() && good.field[fixed] != PANEL_TYPE::_CANTDELETE) {
        ++fixed;
    }
    ASSERT_LT(fixed, good.field.size()) << "the stage of level 4 has fixed cells";
    std::size_t row = 0;
    // Looks for three blank cells side by side. The field is 6 wide, so a run can start in columns
    // 0 to 3 only: from cell 10, column 4, it would cover 10, 11 and 12, and 12 is already on the
    // next row.
    while (row % 6 > 3 || good.field[row] != PANEL_TYPE::_BLANK ||
           good.field[row + 1] != PANEL_TYPE::_BLANK || good.field[row + 2] != PANEL_TYPE::_BLANK) {
        ++row;
    }

    using Edit = std::function<void(SavedGame&)>;
    struct Case {
        const char* what;
        Edit edit;
        int storedLevel;
        const char* reason;  // none: it is accepted
    };
    // Rows without an edit differ only in the stored level. A stored level one ahead is accepted
    // just when the target was reached, since the clear may have stored level 5 before the game
    // was removed. Two ahead, or one ahead without a clear, is refused.
    const Case cases[] = {
        {"the game as it was saved", [](SavedGame&) {}, 4, nullptr},
        {"a fixed cell its stage does not have",
         [blank](SavedGame& g) { g.field[blank] = PANEL_TYPE::_CANTDELETE; }, 4,
         "its fixed cells are not those of its stage"},
        {"a fixed cell of its stage taken away",
         [fixed](SavedGame& g) { g.field[fixed] = PANEL_TYPE::_BLANK; }, 4,
         "its fixed cells are not those of its stage"},
        {"a line no drop left",
         [row](SavedGame& g) {
             g.field[row] = g.field[row + 1] = g.field[row + 2] = PANEL_TYPE::_3;
         },
         4, "its field holds a line that a drop would have cleared"},
        {"a stage not of its level", [](SavedGame& g) { g.stageIdx += 1; }, 4,
         "its stage 5 is not the stage of its level"},
        {"an endless stage beyond its table",
         [](SavedGame& g) {
             g.mode = GAME_MODE::ENDLESS;
             g.targetScore = GameDefines::GetTargetScore(g.level);
         },
         4, "its stage 4 is not the stage of its level"},
        {"a target not of its level", [](SavedGame& g) { g.targetScore = 35; }, 4,
         "its target 35 is not the target of its level"},
        {"a level other than the stored one", [](SavedGame&) {}, 5,
         "it was started at level 4, but the stored level is 5"},
        {"a clear whose level was stored already",
         [](SavedGame& g) {
             // Score and flag change together. Text whose flag does not agree with score and
             // target is already refused by the reader, before the level is compared.
             g.score = 30;
             g.scoreReached = true;
         },
         5, nullptr},
        {"a clear and a level stored twice",
         [](SavedGame& g) {
             g.score = 30;
             g.scoreReached = true;
         },
         6, "it was started at level 4, but the stored level is 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedGame game = good;
        c.edit(game);
        SaveManager::SaveLevel(c.storedLevel);
        SaveManager::SaveGameInProgress(game);
        // A bystander: discarding a game must remove its own key and leave this one and the level
        // alone.
        Prefs().SetInt("someone_else", 3);
        Log().TakeLines();

        const std::optional<SavedGame> loaded = SaveManager::LoadGameInProgress();
        if (c.reason == nullptr) {
            EXPECT_EQ(loaded, game);
            EXPECT_TRUE(Warnings().empty());
            continue;
        }
        EXPECT_FALSE(loaded);
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_EQ(warnings[0].text,
                  std::string("the saved game in progress is discarded: ") + c.reason);
        EXPECT_FALSE(Prefs().HasKey(SaveManager::KEY_GAMEINPROGRESS));
        EXPECT_EQ(SaveManager::LoadLevel(), c.storedLevel);
        EXPECT_EQ(Prefs().GetInt("someone_else"), 3);
    }
}

TEST_F(SaveManagerTest, ASavedTextThatDoesNotReadIsDiscardedWithTheReadersReason) {
    SaveManager::SaveLevel(4);
    // The bad texts are made from a good one by replacing a single number, so each differs from a
    // readable text in one place. The counts 11 and 10 are the lengths of the replaced pieces.
    const std::string text = SavedGameToText(StageGameAtLevel4());
    struct Case {
        std::string stored;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"version\":1,", "it is not a JSON object"},
        {std::string(text).replace(text.find("\"version\":1"), 11, "\"version\":0"),
         "it has version 0, not 1"},
        {std::string(text).replace(text.find("\"score\":12"), 10, "\"score\":288000001"),
         "\"score\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs().SetString(SaveManager::KEY_GAMEINPROGRESS, c.stored);
        Log().TakeLines();
        EXPECT_FALSE(SaveManager::LoadGameInProgress());
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_EQ(warnings[0].text,
                  std::string("the saved game in progress is discarded: ") + c.reason);
        EXPECT_FALSE(Prefs().HasKey(SaveManager::KEY_GAMEINPROGRESS));
    }
    // The key now holds an integer instead of a text, which is refused before the reader gets to
    // see it.
    Prefs().SetInt(SaveManager::KEY_GAMEINPROGRESS, 1);
    Log().TakeLines();
    EXPECT_FALSE(SaveManager::LoadGameInProgress());
    ASSERT_EQ(Warnings().size(), 1U);
    EXPECT_EQ(Warnings()[0].text, "the saved game in progress is discarded: it is not a text");
}

TEST_F(SaveManagerTest, ASavedGameWhoseTrayFitsNowhereComesBackStalemated) {
    using PANEL_TYPE = GameDefines::PANEL_TYPE;
    SaveManager::SaveLevel(4);
    SavedGame game = StageGameAtLevel4();
    SaveManager::SaveGameInProgress(game);
    ASSERT_EQ(SaveManager::LoadGameInProgress(), game) << "a bar fits on the stage's field";

    // Every free cell coloured without a line: no bar fits anywhere.
    for (std::size_t cell = 0; cell < game.field.size(); ++cell) {
        if (game.field[cell] != PANEL_TYPE::_CANTDELETE) {
            // Colours each cell by (row + 2 * column) % 4. Cell 8 is row 1, column 2, and gets 5 %
            // 4 = 1. Neighbours in a row differ by 2, in a column by 1 and on a diagonal by 1 or
            // 3, so no two touching cells match. Fixed cells are skipped, as the field would
            // otherwise no longer be that of its stage.
            game.field[cell] = static_cast<PANEL_TYPE>((cell / 6 + 2 * (cell % 6)) % 4);
        }
    }
    SaveManager::SaveGameInProgress(game);
    const std::optional<SavedGame> loaded = SaveManager::LoadGameInProgress();
    ASSERT_TRUE(loaded);
    // The game was saved without this flag. Loading finds that no bar of the tray fits and sets
    // it.
    EXPECT_TRUE(loaded->stalemate);
    EXPECT_TRUE(loaded->Finished());
    SavedGame stalemated = game;
    stalemated.stalemate = true;
    EXPECT_EQ(*loaded, stalemated) << "only the flag changes";
    EXPECT_TRUE(Warnings().empty());

    // Settled as an ended game: nothing earned below the target, and it is gone.
    EXPECT_FALSE(SaveManager::LoadContinuableGame());
    EXPECT_FALSE(Prefs().HasKey(SaveManager::KEY_GAMEINPROGRESS));
    // The score of 12 is below the target, so settling the game must not raise the level.
    EXPECT_EQ(SaveManager::LoadLevel(), 4);
}

}  // namespace
}  // namespace game
