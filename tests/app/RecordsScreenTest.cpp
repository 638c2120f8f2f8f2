// The records screen the menu's Records button opens: what the store holds, as the snapshot's
// texts show it; a damaged record shown as its default, the screen opening all the same; and the
// way back to the menu, by its button and by Escape, with nothing lost.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ContinueDriver.hpp"
#include "app/SimDriver.hpp"
#include "support/JsonValue.hpp"

namespace {

using namespace sim_driver;
using continue_driver::PrefsFolder;

constexpr game::CalendarDate kToday{2027, 1, 1};

sim::SimOptions Seeded(const PrefsFolder& folder, const std::string& prefs) {
    sim::SimOptions options = folder.Options();
    options.date = kToday;
    options.gameClock = true;  // the date is the game clock's
    if (!prefs.empty()) {
        folder.Write(prefs);
    }
    return options;
}

json OpenRecords(Sim& sim) {
    sim.Run("step 5");
    sim.Run("tap RecordsButton");
    sim.Run("step");
    return sim.State();
}

int Warnings(const json& log, const std::string& naming) {
    int count = 0;
    for (const json& line : log) {
        const std::string text = line["text"].get<std::string>();
        count += line["level"] == "warning" && text.find(naming) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The texts of an empty store; each case names what it shows otherwise.
std::map<std::string, std::string> EmptyRecords() {
    std::map<std::string, std::string> shown = {
        {"RecordsTitleText", "Records"},
        {"RecordsStagePlayedText", "0"},
        {"RecordsStageWonText", "0"},
        {"RecordsEndlessPlayedText", "0"},
        {"RecordsEndlessWonText", "\u2014"},
        {"RecordsDailyPlayedText", "0"},
        {"RecordsDailyWonText", "0"},
        {"RecordsStagesClearedText", "Stages cleared: 0"},
        {"RecordsBestDropText", "Best drop: 0"},
        {"RecordsStreakText", "Daily streak: 0"},
        {"RecordsBestStreakText", "Best streak: 0"},
    };
    for (int place = 1; place <= 5; ++place) {
        const std::string name = "RecordsEndless" + std::to_string(place);
        shown[name + "ScoreText"] = std::to_string(place) + ". \u2014";
        shown[name + "DateText"] = "";
    }
    return shown;
}

TEST(RecordsScreen, ShowsWhatTheStoreHolds) {
    struct Case {
        const char* name;
        std::string prefs;  // the preference file's text; empty for none
        std::map<std::string, std::string> shown;
    };
    const Case cases[] = {
        {"an empty store", "", {}},
        {"five endless scores, the counts and the largest drop",
         R"({"int":{"key_records_playedStage":1234,"key_records_wonStage":987,)"
         R"("key_records_playedEndless":456,"key_records_playedDaily":40,)"
         R"("key_records_wonDaily":39,"key_records_bestDrop":2880},)"
         R"("string":{"key_records_stagesCleared":"0,1,2,7,99",)"
         R"("key_records_endlessBest":"288000000@2026-12-31,1234567@2026-11-02,)"
         R"(99999@2026-10-10,4321@2024-02-29,12@2026-01-01"}})",
         {{"RecordsStagePlayedText", "1234"},
          {"RecordsStageWonText", "987"},
          {"RecordsEndlessPlayedText", "456"},
          {"RecordsDailyPlayedText", "40"},
          {"RecordsDailyWonText", "39"},
          {"RecordsStagesClearedText", "Stages cleared: 5"},
          {"RecordsBestDropText", "Best drop: 2880"},
          {"RecordsEndless1ScoreText", "1. 288000000"},
          {"RecordsEndless1DateText", "2026-12-31"},
          {"RecordsEndless2ScoreText", "2. 1234567"},
          {"RecordsEndless2DateText", "2026-11-02"},
          {"RecordsEndless3ScoreText", "3. 99999"},
          {"RecordsEndless3DateText", "2026-10-10"},
          {"RecordsEndless4ScoreText", "4. 4321"},
          {"RecordsEndless4DateText", "2024-02-29"},
          {"RecordsEndless5ScoreText", "5. 12"},
          {"RecordsEndless5DateText", "2026-01-01"}}},
        {"two endless scores leave three places open",
         R"({"string":{"key_records_endlessBest":"90@2026-12-30,90@2026-12-31"}})",
         {{"RecordsEndless1ScoreText", "1. 90"},
          {"RecordsEndless1DateText", "2026-12-30"},
          {"RecordsEndless2ScoreText", "2. 90"},
          {"RecordsEndless2DateText", "2026-12-31"}}},
        {"a streak of a year and a day, ending today",
         R"({"int":{"key_records_dailyBestStreak":12},)"
         R"("string":{"key_records_dailyCleared":"2026-01-01+366"}})",
         {{"RecordsStreakText", "Daily streak: 366"},
          {"RecordsBestStreakText", "Best streak: 366"}}},
        {"a long streak broken, a short one running since the day before yesterday",
         R"({"string":{"key_records_dailyCleared":"2025-06-01+500,2026-12-30+3"}})",
         {{"RecordsStreakText", "Daily streak: 3"}, {"RecordsBestStreakText", "Best streak: 500"}}},
        {"a streak that ended the day before yesterday still counts towards the best",
         R"({"int":{"key_records_dailyBestStreak":700},)"
         R"("string":{"key_records_dailyCleared":"2026-12-20+10"}})",
         {{"RecordsStreakText", "Daily streak: 0"}, {"RecordsBestStreakText", "Best streak: 700"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrefsFolder folder("records-shown");
        Sim sim(Seeded(folder, c.prefs));
        const json state = OpenRecords(sim);
        std::map<std::string, std::string> expected = EmptyRecords();
        for (const auto& [name, text] : c.shown) {
            expected[name] = text;
        }
        for (const auto& [name, text] : expected) {
            ASSERT_TRUE(state["texts"].contains(name)) << name;
            EXPECT_EQ(state["texts"][name], text) << name;
        }
        // The records screen alone: the menu's home screen is hidden under it.
        EXPECT_EQ(state["buttons"], json::array({"RecordsBackButton"}));
        EXPECT_FALSE(state["texts"].contains("TitleText"));
        EXPECT_EQ(Warnings(sim.Run("log"), "record"), 0);
    }
}

TEST(RecordsScreen, ADamagedRecordShowsItsDefaultWithOneWarningAndTouchesNothingElse) {
    struct Damage {
        const char* key;
        const char* shownAs;  // the text that holds its default
        std::string expected;
    };
    // Each damaged in its own way, beside records that read: a text where an integer belongs, a
    // count out of range, an impossible date, runs of days that overlap, a list that does not
    // fall.
    const std::string prefs =
        R"({"int":{"key_level":7,"key_records_playedStage":12,"key_records_wonStage":-5,)"
        R"("key_records_playedDaily":3,"key_records_bestDrop":2881},"float":{"key_highScore":90},)"
        R"("string":{"key_records_playedEndless":"many",)"
        R"("key_records_endlessBest":"90@2026-02-30",)"
        R"("key_records_dailyCleared":"2026-12-01+5,2026-12-03+2",)"
        R"("key_records_stagesCleared":"5,3"}})";
    const Damage damages[] = {
        {"key_records_wonStage", "RecordsStageWonText", "0"},
        {"key_records_playedEndless", "RecordsEndlessPlayedText", "0"},
        {"key_records_bestDrop", "RecordsBestDropText", "Best drop: 0"},
        {"key_records_endlessBest", "RecordsEndless1ScoreText", "1. \u2014"},
        {"key_records_dailyCleared", "RecordsBestStreakText", "Best streak: 0"},
        {"key_records_stagesCleared", "RecordsStagesClearedText", "Stages cleared: 0"},
    };
    const PrefsFolder folder("records-damaged");
    Sim sim(Seeded(folder, prefs));
    json state = OpenRecords(sim);
    ASSERT_EQ(state["texts"]["RecordsTitleText"], "Records");
    EXPECT_EQ(state["texts"]["RecordsStagePlayedText"], "12");
    EXPECT_EQ(state["texts"]["RecordsDailyPlayedText"], "3");
    EXPECT_EQ(state["level"], 7);
    EXPECT_EQ(state["highScore"], 90.0);
    // Opened twice: each damaged record warns once in the session.
    sim.Run("tap RecordsBackButton");
    state = OpenRecords(sim);
    const json log = sim.Run("log");
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.key);
        EXPECT_EQ(state["texts"][damage.shownAs], damage.expected);
        EXPECT_EQ(Warnings(log, damage.key), 1) << log.dump();
    }
    EXPECT_EQ(Warnings(log, "key_records_playedStage"), 0);
    EXPECT_EQ(Warnings(log, "key_records_playedDaily"), 0);
    EXPECT_EQ(Warnings(log, "key_level"), 0);
    EXPECT_EQ(Warnings(log, "key_highScore"), 0);
    EXPECT_EQ(state["level"], 7);
    EXPECT_EQ(state["highScore"], 90.0);
}

// Back by the button and by Escape (a controller's B is the same action): the menu as it was,
// the game kept for Continue still offered, nothing written, and a mode button that still starts
// a game.
TEST(RecordsScreen, BackReturnsToTheMenuWithNothingLost) {
    for (const char* back : {"tap RecordsBackButton", "key back"}) {
        SCOPED_TRACE(back);
        const PrefsFolder folder("records-back");
        json kept;
        {
            Sim first(folder.Options());
            first.StartPlay("StageModeButton");
            ASSERT_TRUE(continue_driver::DropFitting(first));
            kept = continue_driver::Board(first.State());
        }
        Sim sim(folder.Options());
        sim.Run("step 5");
        const json menu = sim.State();
        ASSERT_TRUE(menu["texts"].contains("ContinueButtonText"));
        const std::string stored = folder.Text();

        sim.Run("key back");  // nothing to go back to on the home screen
        EXPECT_EQ(sim.State()["buttons"], menu["buttons"]);
        const json records = OpenRecords(sim);
        ASSERT_EQ(records["buttons"], json::array({"RecordsBackButton"}));
        EXPECT_EQ(records["texts"]["RecordsStagePlayedText"], "0") << "a kept game is not over";
        sim.Run(back);
        sim.Run("step");
        const json again = sim.State();
        EXPECT_EQ(again["buttons"], menu["buttons"]);
        EXPECT_EQ(again["texts"]["ContinueButtonText"], menu["texts"]["ContinueButtonText"]);
        EXPECT_EQ(again["texts"]["LevelText"], menu["texts"]["LevelText"]);
        EXPECT_FALSE(again["texts"].contains("RecordsTitleText"));
        EXPECT_EQ(again["scenes"], menu["scenes"]);
        EXPECT_EQ(folder.Text(), stored);

        sim.Run("tap ContinueButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        const json play = sim.State();
        EXPECT_EQ(play["sequence"], "PLAY");
        EXPECT_EQ(continue_driver::Board(play), kept);
    }
}

}  // namespace
