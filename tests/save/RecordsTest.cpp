// The player's records over a memory store: counting, the best lists, the daily days and
// streak, the stored text of each key, and damaged records reading as their defaults.
#include "game/save/Records.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "tests/support/TempFolder.hpp"

namespace game {
namespace {

// Runs Records over a PreferenceStore and checks both what it reads back and the exact text it
// stores. The fixture keeps the store in memory and logs to log_, so tests can count warnings.
// Damaged stores are given to the same fixture as parameters, and the last test lets two stores
// share one file to check merging. Streaks are compared as the current run followed by the best
// one. Date texts must be valid, since the parsed value is dereferenced directly.
CalendarDate Date(const char* text) {
    return *CalendarDate::Parse(text);
}

class RecordsTest : public testing::Test {
protected:
    // Without an argument the storage starts with no saved text. Tests of damaged records pass the
    // whole saved text instead, so it is in place before records_ is built.
    explicit RecordsTest(std::optional<std::string> stored = std::nullopt)
        : prefs_(std::make_unique<engine::MemoryPreferenceStorage>(std::move(stored)), log_) {}

    // Counts only lines of level Warning, so other log output does not disturb the tests.
    int Warnings() const {
        int count = 0;
        for (const auto& line : log_.Lines()) {
            count += line.level == engine::LogLevel::Warning ? 1 : 0;
        }
        return count;
    }

    // The order of these members matters: prefs_ is built with log_ and records_ with prefs_, and
    // members are constructed in the order of declaration and destroyed in reverse.
    engine::DebugLog log_;
    engine::PreferenceStore prefs_;
    Records records_{prefs_};
};

TEST_F(RecordsTest, AFreshStoreReadsEveryRecordAsNothingYet) {
    for (const RecordMode mode : {RecordMode::Stage, RecordMode::Endless, RecordMode::Daily}) {
        EXPECT_EQ(records_.GamesPlayed(mode), 0);
        EXPECT_EQ(records_.GamesWon(mode), 0);
    }
    EXPECT_EQ(records_.StagesCleared(), 0);
    EXPECT_TRUE(records_.BestEndlessScores().empty());
    EXPECT_EQ(records_.BestDrop(), 0);
    EXPECT_TRUE(records_.DailyDays().empty());
    EXPECT_EQ(records_.Streak(Date("2027-01-03")), (DailyStreak{0, 0}));
    // A missing record is normal and must not be reported as a damaged one.
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(RecordsTest, GamesAreCountedPerModeAndEndlessGamesAreNeverWon) {
    records_.CountGame(RecordMode::Stage, true);
    records_.CountGame(RecordMode::Stage, false);
    records_.CountGame(RecordMode::Stage, true);
    // The game is passed as won, but an endless game only raises the played count. The checks
    // below expect 0 wins and no key for them in the store.
    records_.CountGame(RecordMode::Endless, true);
    records_.CountGame(RecordMode::Daily, false);
    EXPECT_EQ(records_.GamesPlayed(RecordMode::Stage), 3);
    EXPECT_EQ(records_.GamesWon(RecordMode::Stage), 2);
    EXPECT_EQ(records_.GamesPlayed(RecordMode::Endless), 1);
    EXPECT_EQ(records_.GamesWon(RecordMode::Endless), 0);
    EXPECT_EQ(records_.GamesPlayed(RecordMode::Daily), 1);
    EXPECT_EQ(records_.GamesWon(RecordMode::Daily), 0);
    EXPECT_EQ(prefs_.GetInt(Records::KEY_PLAYED_STAGE), 3);
    EXPECT_EQ(prefs_.GetInt(Records::KEY_WON_STAGE), 2);
    EXPECT_FALSE(prefs_.HasKey("key_records_wonEndless"));

    // The count is put at its limit directly in the store. The next game must leave it there while
    // the won count still moves from 0 to 1, so the two stop independently.
    prefs_.SetInt(Records::KEY_PLAYED_DAILY, INT_MAX);
    records_.CountGame(RecordMode::Daily, true);
    EXPECT_EQ(records_.GamesPlayed(RecordMode::Daily), INT_MAX) << "a count stops, never wraps";
    EXPECT_EQ(records_.GamesWon(RecordMode::Daily), 1);
}

TEST_F(RecordsTest, TheFiveBestEndlessScoresKeepTheirDatesBestFirst) {
    struct Add {
        int score;
        const char* date;
        bool entered;
    };
    // The first five scores fill the list. Then 5 is below all of them and refused, 55 pushes out
    // the 10, and the last 10 is refused because the lowest score kept is now 40.
    for (const Add a :
         {Add{40, "2027-01-01", true}, Add{90, "2027-01-02", true}, Add{40, "2027-01-03", true},
          Add{10, "2027-01-04", true}, Add{70, "2027-01-05", true}, Add{5, "2027-01-06", false},
          Add{55, "2027-01-07", true}, Add{10, "2027-01-08", false}}) {
        EXPECT_EQ(records_.AddEndlessScore(a.score, Date(a.date)), a.entered) << a.score;
    }
    // Equal scores stay in the order they were added, so the 40 of January 1 comes before the 40
    // of January 3.
    EXPECT_EQ(records_.BestEndlessScores(), (std::vector<EndlessRecord>{{90, Date("2027-01-02")},
                                                                        {70, Date("2027-01-05")},
                                                                        {55, Date("2027-01-07")},
                                                                        {40, Date("2027-01-01")},
                                                                        {40, Date("2027-01-03")}}));
    // Each entry is score@date, joined by commas and best first. This is the saved form, so
    // changing it would make lists already stored unreadable.
    EXPECT_EQ(prefs_.GetString(Records::KEY_ENDLESS_BEST),
              "90@2027-01-02,70@2027-01-05,55@2027-01-07,40@2027-01-01,40@2027-01-03");
    EXPECT_FALSE(records_.AddEndlessScore(-1, Date("2027-01-09")));
}

TEST_F(RecordsTest, TheBestDropAndTheStagesClearedOnlyGrow) {
    EXPECT_TRUE(records_.AddDrop(12));
    // Equalling the best is not a new best; only a larger drop returns true.
    EXPECT_FALSE(records_.AddDrop(12));
    EXPECT_FALSE(records_.AddDrop(9));
    EXPECT_FALSE(records_.AddDrop(2881)) << "no drop scores more than 36 cells × 80 lines";
    // This also shows that 2881 was not stored, since 2880 would not beat it.
    EXPECT_TRUE(records_.AddDrop(2880));
    EXPECT_EQ(records_.BestDrop(), 2880);

    // Stage 0 counts, a repeated 12 counts once, and -1 and 1000 are ignored. The set is stored in
    // ascending order whatever the order of clearing.
    for (const int stage : {12, 0, 5, 12, -1, 1000}) {
        records_.AddClearedStage(stage);
    }
    EXPECT_EQ(records_.ClearedStages(), (std::set<int>{0, 5, 12}));
    EXPECT_EQ(records_.StagesCleared(), 3);
    EXPECT_EQ(prefs_.GetString(Records::KEY_STAGES_CLEARED), "0,5,12");
}

TEST_F(RecordsTest, DailyGamesKeepEachDaysBestAndWhetherItWasCleared) {
    EXPECT_TRUE(records_.AddDailyGame(Date("2027-01-01"), 70, true));
    EXPECT_TRUE(records_.AddDailyGame(Date("2027-01-02"), 40, false));
    // A second game on the same day raises the score from 40 to 65 and marks the day cleared. The
    // weaker retry after it is still accepted, but lowers neither the score nor the mark.
    EXPECT_TRUE(records_.AddDailyGame(Date("2027-01-02"), 65, true));
    EXPECT_TRUE(records_.AddDailyGame(Date("2027-01-02"), 20, false)) << "a retry";
    EXPECT_EQ(records_.DailyDay(Date("2027-01-02")), (DailyRecord{Date("2027-01-02"), 65, true}));
    EXPECT_EQ(records_.DailyDay(Date("2027-01-03")), std::nullopt);
    // January 3 has not been played yet, but the run that ended the day before still counts as
    // current.
    EXPECT_EQ(records_.Streak(Date("2027-01-03")), (DailyStreak{2, 2}));
    // A day is stored as date:score:flag, with 1 for cleared. Cleared days are kept under another
    // key as runs, first day+length, so 2027-01-01+2 covers January 1 and 2.
    EXPECT_EQ(prefs_.GetString(Records::KEY_DAILY_DAYS), "2027-01-01:70:1,2027-01-02:65:1");
    EXPECT_EQ(prefs_.GetString(Records::KEY_DAILY_CLEARED), "2027-01-01+2");

    // A missed day: the streak ends, the best stays.
    EXPECT_TRUE(records_.AddDailyGame(Date("2027-01-04"), 61, true));
    // The run from January 1 ended on January 2, so clearing January 4 starts a new run of one day
    // while the best remains 2.
    EXPECT_EQ(records_.Streak(Date("2027-01-04")), (DailyStreak{1, 2}));
    EXPECT_EQ(prefs_.GetString(Records::KEY_DAILY_CLEARED), "2027-01-01+2,2027-01-04+1");
    EXPECT_EQ(prefs_.GetInt(Records::KEY_DAILY_BEST_STREAK), 2);
}

TEST_F(RecordsTest, AClockSetBackNeitherFillsAGapNorCountsADayTwice) {
    records_.AddDailyGame(Date("2027-01-01"), 70, true);
    records_.AddDailyGame(Date("2027-01-03"), 70, true);
    // January 2 lies before the latest day recorded and is refused. Accepting it would join the
    // two single days into a run of three.
    EXPECT_FALSE(records_.AddDailyGame(Date("2027-01-02"), 80, true));
    EXPECT_EQ(records_.DailyDay(Date("2027-01-02")), std::nullopt);
    EXPECT_EQ(records_.Streak(Date("2027-01-02")), (DailyStreak{1, 1}));
    // The latest day itself may be played again and can raise its score, but clearing it twice
    // must not lengthen the run.
    EXPECT_TRUE(records_.AddDailyGame(Date("2027-01-03"), 90, true));
    EXPECT_EQ(records_.Streak(Date("2027-01-03")), (DailyStreak{1, 1}));
    EXPECT_EQ(records_.DailyCleared().size(), 2U);
}

TEST_F(RecordsTest, OnlyTheLastDaysAreKeptButTheStreakAndItsBestOutliveThem) {
    const CalendarDate first = Date("2026-03-01");
    for (int d = 0; d < 100; ++d) {
        // The score rises with the day, so the last one, d = 99, must be stored with 159 points.
        ASSERT_TRUE(records_.AddDailyGame(first.AddDays(d), 60 + d, true));
    }
    const auto days = records_.DailyDays();
    ASSERT_EQ(days.size(), static_cast<std::size_t>(Records::MaxDailyDays));
    // The oldest days are dropped first: the list starts as many days before the end as it may
    // hold.
    EXPECT_EQ(days.front().date, first.AddDays(100 - Records::MaxDailyDays));
    EXPECT_EQ(days.back(), (DailyRecord{first.AddDays(99), 159, true}));
    // All 100 days were cleared in a row, and the day asked about is the one after the last of
    // them. The streak therefore cannot be counted from the shortened list of days.
    EXPECT_EQ(records_.Streak(first.AddDays(100)), (DailyStreak{100, 100}));
    // One run holds the whole streak as its first day and length, so it does not grow with each
    // cleared day.
    EXPECT_EQ(prefs_.GetString(Records::KEY_DAILY_CLEARED), "2026-03-01+100");
}

// A store holding the level and high score beside damaged records of every kind.
std::string StoreWith(const std::string& ints, const std::string& strings) {
    // The ints follow key_level inside the same object, so a non-empty text must begin with a
    // comma. The strings are the first entries of theirs and must not. Either may be empty and the
    // result is still valid JSON.
    return R"({"int":{"key_level":7)" + ints + R"(},"float":{"key_highScore":120.0},"string":{)" +
           strings + "}}";
}

struct DamagedCase {
    const char* what;
    std::string stored;
};

class DamagedRecordsTest : public RecordsTest, public testing::WithParamInterface<DamagedCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // used here to fill the store.
    DamagedRecordsTest() : RecordsTest(GetParam().stored) {}
};

TEST_P(DamagedRecordsTest, ADamagedRecordReadsAsItsDefaultWithOneWarning) {
    // The second round reads everything again. With the single warning expected below, this shows
    // that a damaged record is reported once and not on every read.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(records_.GamesPlayed(RecordMode::Stage), 0);
        EXPECT_EQ(records_.GamesWon(RecordMode::Daily), 0);
        EXPECT_EQ(records_.BestDrop(), 0);
        EXPECT_EQ(records_.StagesCleared(), 0);
        EXPECT_TRUE(records_.BestEndlessScores().empty());
        EXPECT_TRUE(records_.DailyDays().empty());
        EXPECT_EQ(records_.Streak(Date("2027-01-03")), (DailyStreak{0, 0}));
    }
    EXPECT_EQ(Warnings(), 1) << GetParam().what;
    // Damage in one record must not cost the player the other values in the store.
    EXPECT_EQ(prefs_.GetInt("key_level"), 7);
    EXPECT_EQ(prefs_.GetFloat("key_highScore"), 120.0F);
}

// Each store has one damaged record and lacks the others, which is why exactly one warning is due.
// Some cases sit just past a limit: 2881 is one more than the best possible drop, and a sixth
// endless score is one too many. Runs that touch are damaged because 2027-01-01+2 ends on January
// 2, so January 3 would belong to the same run. Wrong types are covered too, with a count stored
// as text and the days stored as a number.
INSTANTIATE_TEST_SUITE_P(
    EachKey, DamagedRecordsTest,
    testing::Values(
        DamagedCase{"a negative count", StoreWith(R"(,"key_records_playedStage":-3)", "")},
        DamagedCase{"a count as text", StoreWith("", R"("key_records_wonDaily":"4")")},
        DamagedCase{"a drop no drop scores", StoreWith(R"(,"key_records_bestDrop":2881)", "")},
        DamagedCase{"a best streak below zero",
                    StoreWith(R"(,"key_records_dailyBestStreak":-1)", "")},
        DamagedCase{"stages out of order", StoreWith("", R"("key_records_stagesCleared":"5,3")")},
        DamagedCase{"a stage that is no number",
                    StoreWith("", R"("key_records_stagesCleared":"1,x")")},
        DamagedCase{"six endless scores",
                    StoreWith("", R"("key_records_endlessBest":"6@2027-01-01,5@2027-01-01,)"
                                  R"(4@2027-01-01,3@2027-01-01,2@2027-01-01,1@2027-01-01")")},
        DamagedCase{"endless scores rising",
                    StoreWith("", R"("key_records_endlessBest":"1@2027-01-01,5@2027-01-02")")},
        DamagedCase{"an endless score without a date",
                    StoreWith("", R"("key_records_endlessBest":"50")")},
        DamagedCase{"an endless score above the bound",
                    StoreWith("", R"("key_records_endlessBest":"288000001@2027-01-01")")},
        DamagedCase{"a run of no days",
                    StoreWith("", R"("key_records_dailyCleared":"2027-01-01+0")")},
        DamagedCase{"runs that touch",
                    StoreWith("", R"("key_records_dailyCleared":"2027-01-01+2,2027-01-03+1")")},
        DamagedCase{"a run on no date",
                    StoreWith("", R"("key_records_dailyCleared":"2027-02-30+1")")},
        DamagedCase{"a day with a flag of 2",
                    StoreWith("", R"("key_records_dailyDays":"2027-01-01:60:2")")},
        DamagedCase{"days out of order",
                    StoreWith("", R"("key_records_dailyDays":"2027-01-02:60:1,2027-01-01:60:1")")},
        DamagedCase{"the days as a number", StoreWith(R"(,"key_records_dailyDays":3)", "")}));

TEST_F(RecordsTest, AWriteReplacesADamagedRecord) {
    prefs_.SetString(Records::KEY_ENDLESS_BEST, "garbage");
    // The unreadable list counts as empty, so the new score enters it and the write replaces the
    // old text. The one warning comes from this add, since the text is valid afterwards.
    EXPECT_TRUE(records_.AddEndlessScore(30, Date("2027-01-03")));
    EXPECT_EQ(prefs_.GetString(Records::KEY_ENDLESS_BEST), "30@2027-01-03");
    EXPECT_EQ(Warnings(), 1);
}

TEST(RecordsTwoCopiesTest, CountsAndBestsNeverGoBackWhenTwoCopiesShareTheStore) {
    // Declared before the logs and stores, so it is destroyed after them and the stores never
    // outlive the folder their file is in.
    testing_support::TempFolder folder{"records"};
    const auto file = folder.Path() / "prefs.json";
    engine::DebugLog logA;
    engine::DebugLog logB;
    const auto open = [&file](engine::DebugLog& log) {
        auto store = std::make_unique<engine::PreferenceStore>(
            std::make_unique<engine::FilePreferenceStorage>(file), log);
        // The merge rules are set before any Records uses the store. Without them a copy with
        // older values could write its smaller counts over larger ones.
        Records::SetMergeRules(*store);
        return store;
    };
    // Both copies are opened before either writes, so neither starts with the other's counts.
    auto a = open(logA);
    auto b = open(logB);
    Records ra(*a);
    Records rb(*b);
    for (int i = 0; i < 5; ++i) {
        ra.CountGame(RecordMode::Stage, true);
    }
    ra.AddDrop(40);
    // B, opened before, still holds nothing: its first counts would be smaller.
    rb.CountGame(RecordMode::Stage, false);
    rb.AddDrop(12);
    engine::DebugLog log;
    // A third store opened on the same file shows what was really saved, not what A or B holds in
    // memory.
    auto stored = open(log);
    const Records records(*stored);
    EXPECT_EQ(records.GamesPlayed(RecordMode::Stage), 5);
    EXPECT_EQ(records.GamesWon(RecordMode::Stage), 5);
    EXPECT_EQ(records.BestDrop(), 40);
}

}  // namespace
}  // namespace game
