// The stage checker: what it reports for a field nobody can play and for an open one, the
// target it measures each stage against, its refusal of tables the game would refuse, the curve
// rules it holds, and the shipped table held to that curve.
#include "tools/stagecheck/StageCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using game::GameDefines;
using Field = GameDefines::FieldPanels;
using T = GameDefines::PANEL_TYPE;
using stagecheck::StageResult;

Field Filled(T type) {
    Field field{};
    field.fill(type);
    return field;
}

game::Stage StageOf(const Field& field) {
    return game::Stage{std::vector<T>(field.begin(), field.end())};
}

// With each cell fixed there is no room for a first piece, so drops and score are exactly zero and
// can be compared without a tolerance. The index and target passed in must come back unchanged.
TEST(StageCheckTest, AFieldOfFixedCellsIsNeverCleared) {
    const auto result =
        stagecheck::CheckStage(Filled(T::_CANTDELETE), 4, 30, stagecheck::CheckOptions{});
    EXPECT_EQ(result.index, 4);
    EXPECT_EQ(result.target, 30);
    EXPECT_EQ(result.clearRate, 0.0);
    EXPECT_EQ(result.meanDrops, 0.0) << "no piece fits anywhere";
    EXPECT_EQ(result.meanScore, 0.0);
}

TEST(StageCheckTest, AnOpenFieldIsClearedInMostGamesAndEveryClearReachesTheTarget) {
    stagecheck::CheckOptions options;
    options.games = 100;
    const auto result = stagecheck::CheckStage(Filled(T::_BLANK), 0, 30, options);
    EXPECT_GE(result.clearRate, 0.9);
    // A cleared game scores at least 30 and the others at least 0, so the mean cannot fall below
    // 30 times the clear rate: at a rate of 0.9 it is at least 27.
    EXPECT_GE(result.meanScore, 30.0 * result.clearRate);
    // A bar of three fills three cells, so 30 points take several drops.
    EXPECT_GT(result.meanDrops, 5.0);
    // The averages above could hide a single game that breaks the rule, so twenty seeds are played
    // one by one: a game counts as cleared exactly when its score reaches 30, and none goes past
    // the limit on drops.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const auto game = stagecheck::PlayGame(Filled(T::_BLANK), 30, seed);
        EXPECT_EQ(game.cleared, game.score >= 30) << "seed " << seed;
        EXPECT_LE(game.drops, stagecheck::MaxDrops);
    }
}

// Twenty-one stages are just enough to reach the third target: stages 0 to 9 have 30, 10 to 19
// have 35, and stage 20 has 40. The cases sit on both sides of each change.
TEST(StageCheckTest, EachStageIsMeasuredAgainstTheTargetOfTheFirstLevelThatPlaysIt) {
    game::StageTable table;
    for (int i = 0; i < 21; ++i) {
        table.stages.push_back(StageOf(Filled(T::_CANTDELETE)));
    }
    stagecheck::CheckOptions options;
    // One game per stage is enough, since only the index and target are looked at.
    options.games = 1;
    const auto results = stagecheck::CheckTable(table, options);
    ASSERT_EQ(results.size(), 21U);
    struct Case {
        std::size_t stage;
        int target;
    };
    for (const Case c : {Case{0, 30}, Case{9, 30}, Case{10, 35}, Case{19, 35}, Case{20, 40}}) {
        EXPECT_EQ(results[c.stage].index, static_cast<int>(c.stage));
        EXPECT_EQ(results[c.stage].target, c.target) << "stage " << c.stage;
    }
    // Five more for every ten stages would give 75 here (30 + 9 * 5), so the targets do not rise
    // by the same step all the way up.
    EXPECT_EQ(stagecheck::StageTarget(95), 100);
}

TEST(StageCheckTest, ASeededCheckRepeatsAndTheSeedChangesTheGames) {
    stagecheck::CheckOptions options;
    options.games = 40;
    const Field open = Filled(T::_BLANK);
    const auto first = stagecheck::CheckStage(open, 90, 100, options);
    // The first run used the default number of threads, this one uses a single thread. The
    // averages are compared exactly, so neither the seed of a game nor the way results are added
    // up may depend on how the work is split.
    options.threads = 1;
    const auto again = stagecheck::CheckStage(open, 90, 100, options);
    EXPECT_EQ(first.clearRate, again.clearRate);
    EXPECT_EQ(first.meanDrops, again.meanDrops) << "threads must not change the games";
    EXPECT_EQ(first.meanScore, again.meanScore);
    options.seed = 1000;
    const auto other = stagecheck::CheckStage(open, 90, 100, options);
    EXPECT_NE(first.meanDrops, other.meanDrops);
}

// GoogleTest builds a new fixture for each test, so each gets its own folder, removed again when
// the fixture is destroyed.
class TableFileTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = dir_.Path() / name;
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }

    testing_support::TempFolder dir_{"stagecheck"};
};

TEST_F(TableFileTest, ATableTheGameWouldRefuseIsRefusedWithTheLoadersMessage) {
    std::string stage = "{\"panels\": [6";
    // The opening text already holds panel 0, so the loop adds panels 1 to 35, for 36 in all. Only
    // panel 7, counted from zero, gets the refused value 4, which is the panel the expected
    // message names.
    for (int i = 1; i < 36; ++i) {
        stage += i == 7 ? ", 4" : ", 6";
    }
    stage += "]}";
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    // The text of cut.json is 12 bytes long, so the byte 13 in its message is the place just past
    // the end.
    const std::vector<Case> cases{
        {"value.json", "{\"stages\": [" + stage + "]}",
         "stage 0: panel 7 has value 4, allowed are 0-3, 5, 6"},
        {"cut.json", "{\"stages\": [", "parse error at byte 13"},
        {"empty.json", "{\"stages\": []}", "no stages"},
    };
    for (const Case& c : cases) {
        const fs::path file = Write(c.name, c.text);
        const auto loaded = stagecheck::LoadTableFile(file);
        EXPECT_EQ(loaded.error, file.string() + ": " + c.message);
        // A refused file must leave no stages behind, so a caller cannot go on with half a table.
        EXPECT_TRUE(loaded.table.stages.empty());
    }
    // A path with no file and a path that is a folder must both give the same message.
    const auto missing = stagecheck::LoadTableFile(dir_.Path() / "none.json");
    EXPECT_EQ(missing.error, (dir_.Path() / "none.json").string() + ": missing or unreadable");
    EXPECT_EQ(stagecheck::LoadTableFile(dir_.Path()).error,
              dir_.Path().string() + ": missing or unreadable");
}

TEST(StageCheckReportTest, JsonHoldsEveryStageWithItsFiveFields) {
    // The fractions here, such as 0.25 and 12.5, are exact in binary, so the expected text does
    // not depend on rounding.
    const std::vector<StageResult> results{{0, 30, 1.0, 12.5, 31.0}, {1, 30, 0.25, 8.0, 14.5}};
    // One line, the fields in the order a reader of the table expects them.
    EXPECT_EQ(stagecheck::FormatJson(results),
              R"({"stages":[{"index":0,"target":30,"clearRate":1.0,"meanDrops":12.5,)"
              R"("meanScore":31.0},{"index":1,"target":30,"clearRate":0.25,"meanDrops":8.0,)"
              R"("meanScore":14.5}]})"
              "\n");
}

// Twenty stages whose rates are given per block, then changed by each case.
std::vector<StageResult> Curve(double first, double second) {
    std::vector<StageResult> results;
    for (int i = 0; i < 20; ++i) {
        // Stages 0 to 9 form block 0 and get the first rate, stages 10 to 19 form block 1 and get
        // the second.
        results.push_back({i, stagecheck::StageTarget(i), i < 10 ? first : second, 10.0, 30.0});
    }
    return results;
}

// Starts from a curve without faults, then breaks one rule per case. The rates are chosen so that
// the other rules still hold, which is why exactly one fault is expected each time. The second
// case needs no further change: two equal averages are already a fault, because each block must
// lie strictly below the one before.
TEST(StageCheckCurveTest, EachRuleOfTheCurveIsHeld) {
    EXPECT_TRUE(stagecheck::CurveFaults(Curve(0.95, 0.8)).empty());
    struct Case {
        const char* name;
        std::vector<StageResult> results;
        std::string fault;
    };
    std::vector<Case> cases{
        {"a first-ten stage under 90 %", Curve(0.95, 0.8),
         "stage 3 clears 89.5 %, the first ten need at least 90 %"},
        {"a block not below the one before", Curve(0.95, 0.95),
         "block 1 averages 95.0 %, not below block 0's 95.0 %"},
        {"a stage under 15 %", Curve(0.95, 0.2), "stage 14 clears 14.5 %, below 15 %"},
        {"a stage under half of its block", Curve(0.95, 0.7),
         "stage 17 clears 30.0 %, below half of block 1's 66.0 %"},
    };
    // Block 0 still averages 94.45 %, well above block 1's 80 %, so only the rule for the first
    // ten stages is broken.
    cases[0].results[3].clearRate = 0.895;
    // Block 1 now averages 19.45 %, half of which is about 9.7 %, so 14.5 % breaks the 15 % floor
    // but not the rule about half the block.
    cases[2].results[14].clearRate = 0.145;
    // Block 1 averages (9 * 70 + 30) / 10 = 66 %, half of which is 33 %. The 30 % lies below that
    // but above the 15 % floor.
    cases[3].results[17].clearRate = 0.3;
    for (const Case& c : cases) {
        const auto faults = stagecheck::CurveFaults(c.results);
        // Stops the test here on any other count, since the next line reads the first fault.
        ASSERT_EQ(faults.size(), 1U) << c.name << ": " << ::testing::PrintToString(faults);
        EXPECT_EQ(faults[0], c.fault) << c.name;
    }
}

TEST(ShippedStagesCurveTest, HundredDistinctStagesOnTheMeasuredCurve) {
    const auto loaded = stagecheck::LoadTableFile(PUZZLE_ASSET_DIR "/Stage/StageJson.json");
    ASSERT_EQ(loaded.error, std::nullopt);
    const auto& stages = loaded.table.stages;
    ASSERT_EQ(stages.size(), 100U) << "levels 0-99 each get their own stage";

    std::set<Field> seen;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const Field field = stagecheck::FieldOf(stages[i]);
        // Inserting reports false when an equal field is already in the set, so the message names
        // the later stage of a repeated pair.
        EXPECT_TRUE(seen.insert(field).second) << "stage " << i << " repeats an earlier one";
    }
    const Field first = stagecheck::FieldOf(stages[0]);
    EXPECT_EQ(std::count(first.begin(), first.end(), T::_CANTDELETE), 0)
        << "the endless start is open";

    const auto results = stagecheck::CheckTable(loaded.table, stagecheck::CheckOptions{});
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the faults, followed by the table of measured rates.
    EXPECT_EQ(stagecheck::CurveFaults(results), std::vector<std::string>{})
        << stagecheck::FormatText(results);
}

TEST(DailyPoolCheckTest, EveryDailyLayoutIsClearedAtLeastThirtyPercentOfTheTime) {
    const auto loaded = stagecheck::LoadTableFile(PUZZLE_ASSET_DIR "/Stage/StageJson.json");
    ASSERT_EQ(loaded.error, std::nullopt);
    const stagecheck::DailyCheckOptions options;
    const auto results = stagecheck::CheckDailyPool(loaded.table, options);
    // The loop below indexes both lists by the same position, so a difference in length has to end
    // the test first.
    ASSERT_EQ(results.size(), game::DailyPool.size());
    // The figures, for the record of each run.
    std::cout << stagecheck::FormatDailyText(results, options.dates);
    for (std::size_t p = 0; p < results.size(); ++p) {
        EXPECT_EQ(results[p].stage, game::DailyPool[p].stage);
        EXPECT_EQ(results[p].target, game::DailyPool[p].target);
        // Guards against figures from games that ended almost at once. The clear rate itself is
        // judged by the faults below.
        EXPECT_GT(results[p].meanDrops, 5.0) << "the games were played";
    }
    EXPECT_EQ(stagecheck::DailyFaults(results), std::vector<std::string>{});
}

TEST(DailyPoolCheckTest, AGameWithADaysPiecesIsTheGameThatDayDeals) {
    // The checker's daily game draws exactly as the daily tray does: the same pieces give the
    // same game, other pieces another one.
    const Field open = Filled(T::_BLANK);
    // The generator is const and handed to both calls, so both games start from the same state and
    // must deal the same pieces.
    const game::Pcg32 pieces = game::DailyGenerator({2027, 1, 3});
    const auto first = stagecheck::PlayDailyGame(open, 60, pieces);
    const auto again = stagecheck::PlayDailyGame(open, 60, pieces);
    EXPECT_EQ(first.drops, again.drops);
    EXPECT_EQ(first.score, again.score);
    EXPECT_TRUE(first.cleared);
    int differing = 0;
    // Plays the ten days after 3 January 2027. A day counts once if its drops or its score differ,
    // and one such day is enough, because different pieces can still end in the same figures.
    for (int d = 1; d <= 10; ++d) {
        const auto other = stagecheck::PlayDailyGame(
            open, 60, game::DailyGenerator(game::CalendarDate{2027, 1, 3}.AddDays(d)));
        differing += other.drops != first.drops || other.score != first.score ? 1 : 0;
    }
    EXPECT_GT(differing, 0);
    EXPECT_EQ(stagecheck::PlayDailyGame(Filled(T::_CANTDELETE), 60, pieces).drops, 0);
}

TEST(DailyPoolCheckTest, ALayoutUnderThirtyPercentIsNamed) {
    // One layout lies just above the limit at 31 % and one just below it at 29.5 %. Only the
    // second may be named, with both its place in the pool and its stage, and it alone is enough
    // to mark the pool as broken.
    const std::vector<stagecheck::DailyLayoutResult> results{{0, 12, 60, 0.31, 15.0, 50.0},
                                                             {1, 17, 60, 0.295, 14.0, 40.0}};
    EXPECT_EQ(stagecheck::DailyFaults(results),
              std::vector<std::string>{"daily layout 1 (stage 17) clears 29.5 %, below 30 %"});
    EXPECT_NE(stagecheck::FormatDailyText(results, 10).find("pool: broken"), std::string::npos);
}

}  // namespace
