// The month page of the daily puzzle, reached from a daily result only: the days the records keep
// marked on their weekdays, today outlined, the streak, turning the page within the months the
// records reach, and back to the result by its button or the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShownButtons.hpp"
#include "game/flow/MonthView.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "support/JsonValue.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using namespace sim_driver;
using Names = std::vector<std::string>;

// Ends the game in play with a stalemate, or with a clear to the target.
void EndGame(Sim& sim, bool clears) {
    game::StagePanel::Field field = FixedField();
    field[6] = field[10] = clears ? PANEL_TYPE::_2 : PANEL_TYPE::_CANTDELETE;
    field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
    sim.Arrange(0,
                clears ? Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2)
                       : Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0),
                field);
    game::PuzzleBehaviour* puzzle = sim.Find<game::PuzzleBehaviour>();
    puzzle->score = clears ? puzzle->GetTargetScore() - 5 : 0;
    sim.Run("drag 0 8");
    sim.Run("wait 1.5");
    ASSERT_EQ(sim.State()["sequence"], "RESULT");
}

bool Has(const json& buttons, const std::string& name) {
    return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

TEST(MonthView, TheMonthButtonIsOnADailyResultOnly) {
    struct Case {
        const char* button;
        bool clears;
        bool month;
    };
    for (const Case& c :
         {Case{"StageModeButton", true, false}, Case{"StageModeButton", false, false},
          Case{"EndlessModeButton", false, false}, Case{"DailyModeButton", false, true},
          Case{"DailyModeButton", true, true}}) {
        SCOPED_TRACE(std::string(c.button) + (c.clears ? " cleared" : " lost"));
        Sim sim;
        sim.StartPlay(c.button);
        EXPECT_FALSE(Has(sim.State()["buttons"], "MonthButton")) << "not in play";
        EndGame(sim, c.clears);
        const json state = sim.State();
        EXPECT_EQ(Has(state["buttons"], "MonthButton"), c.month);
        EXPECT_EQ(Has(state["buttons"], "ShareButton"), c.month);
        if (c.month) {
            EXPECT_EQ(state["texts"]["MonthButtonText"], "Month");
            EXPECT_EQ(state["texts"].count("StageEndButtonText"), 0U)
                << "no Next on a daily result";
        }
    }
}

class MonthPage : public ::testing::Test {
protected:
    // Days kept before today's game, 2027-01-20: cleared in runs (one reaching back into
    // December), played and missed.
    static constexpr const char* kPrefs =
        R"({"int":{"key_records_dailyBestStreak":6},"string":{)"
        R"("key_records_dailyCleared":"2026-12-20+6,2027-01-03+2,2027-01-15+5",)"
        R"("key_records_dailyDays":"2027-01-03:64:1,2027-01-04:70:1,2027-01-06:31:0,)"
        R"(2027-01-15:60:1,2027-01-16:66:1,2027-01-17:72:1,2027-01-18:61:1,2027-01-19:63:1"}})";

    Sim Start() {
        std::ofstream(folder_.Path() / "prefs.json") << kPrefs;
        sim::SimOptions options = Sim::Options();
        options.prefsFile = folder_.Path() / "prefs.json";
        options.date = game::CalendarDate{2027, 1, 20};
        options.gameClock = true;
        options.accessibleLayer = true;
        return Sim(options);
    }

    static Names Reachable(Sim& sim) {
        Names names;
        for (const engine::ShownButton& button : sim.session.Platform().ShownButtons()) {
            names.push_back(button.name);
        }
        return names;
    }

    static const engine::Image* ImageOf(Sim& sim, const std::string& name) {
        const engine::GameObject* object = sim.session.Engine().GetWorld().Find(name, true).Get();
        return object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
    }

    testing_support::TempFolder folder_{"month-page"};
};

TEST_F(MonthPage, ShowsTheDaysKeptOnTheirWeekdaysWithTodayOutlined) {
    Sim sim = Start();
    sim.StartPlay("DailyModeButton");
    EndGame(sim, false);
    sim.Run("tap MonthButton");
    sim.Run("step");
    const json state = sim.State();
    EXPECT_EQ(state["sequence"], "RESULT");
    EXPECT_EQ(state["texts"]["MonthTitleText"], "January 2027");
    EXPECT_EQ(state["texts"]["MonthStreakText"], "Streak 5 days \u00B7 Best 6 days");
    EXPECT_EQ(state["texts"].count("ResultText"), 0U) << "the page hides the result";
    EXPECT_EQ(state["texts"].count("StageEndTitleText"), 0U);
    // 2027-01-01 is a Friday: the fifth place of the first week; the 31st a Sunday.
    for (int place = 0; place < 42; ++place) {
        const int day = place - 3;
        const std::string name = "MonthDayText" + std::to_string(place);
        if (day >= 1 && day <= 31) {
            EXPECT_EQ(state["texts"][name], std::to_string(day)) << name;
        } else {
            EXPECT_EQ(state["texts"].count(name), 0U) << name << " lies outside the month";
        }
    }
    // Each day by its mark as well as its colour: cleared, played and not cleared (today's game
    // among them), or neither.
    const engine::Image* clearedMark = ImageOf(sim, "MonthKeyClearedMark");
    const engine::Image* playedMark = ImageOf(sim, "MonthKeyPlayedMark");
    ASSERT_TRUE(clearedMark != nullptr && playedMark != nullptr);
    ASSERT_NE(clearedMark->sprite, playedMark->sprite);
    ASSERT_NE(clearedMark->color, playedMark->color);
    struct Day {
        int day;
        const engine::Image* mark;  // the key's mark it shows, none for no mark
    };
    for (const Day& d : {Day{3, clearedMark}, Day{4, clearedMark}, Day{5, nullptr},
                         Day{6, playedMark}, Day{15, clearedMark}, Day{19, clearedMark},
                         Day{20, playedMark}, Day{21, nullptr}, Day{31, nullptr}}) {
        SCOPED_TRACE(d.day);
        const std::string place = std::to_string(d.day + 3);
        const bool shown = !sim.Run("locate MonthDayMark" + place).is_null();
        ASSERT_EQ(shown, d.mark != nullptr);
        const engine::Image* square = ImageOf(sim, "MonthDay" + place);
        ASSERT_NE(square, nullptr);
        if (d.mark != nullptr) {
            const engine::Image* mark = ImageOf(sim, "MonthDayMark" + place);
            EXPECT_EQ(mark->sprite, d.mark->sprite);
            EXPECT_EQ(mark->color, d.mark->color);
            EXPECT_EQ(square->color.r, d.mark->color.r) << "the square in the mark's colour";
        }
    }
    EXPECT_EQ(sim.Run("locate MonthTodayFrame"), sim.Run("locate MonthDay23")) << "today, the 20th";
    EXPECT_EQ(sim.session.Platform().Announcements().back(),
              "January 2027. Streak 5 days, best 6 days. Cleared on 3, 4, 15, 16, 17, 18, 19. "
              "Played, not cleared, on 6, 20.");

    // Only the page's buttons are reachable, in reading order; Later waits for a later month.
    EXPECT_EQ(Reachable(sim), (Names{"Earlier", "Back"}));
}

TEST_F(MonthPage, TurnsWithinTheMonthsKeptAndGoesBackToTheResult) {
    Sim sim = Start();
    sim.StartPlay("DailyModeButton");
    EndGame(sim, true);
    const Names result = Reachable(sim);
    ASSERT_EQ(result, (Names{"Retry", "Share", "Month", "Menu"}));
    sim.Run("tap MonthButton");
    sim.Run("step");
    EXPECT_EQ(sim.State()["texts"]["MonthStreakText"], "Streak 6 days \u00B7 Best 6 days")
        << "today's clear joins yesterday's run";

    sim.Run("tap MonthEarlierButton");
    sim.Run("step");
    json state = sim.State();
    EXPECT_EQ(state["texts"]["MonthTitleText"], "December 2026");
    // 2026-12-01 is a Tuesday; the run from the 20th is cleared.
    EXPECT_EQ(state["texts"]["MonthDayText1"], "1");
    EXPECT_TRUE(sim.Run("locate MonthDayMark19").is_null()) << "the 19th";
    EXPECT_FALSE(sim.Run("locate MonthDayMark20").is_null()) << "the 20th";
    EXPECT_TRUE(sim.Run("locate MonthTodayFrame").is_null()) << "today is not on this page";
    EXPECT_EQ(Reachable(sim), (Names{"Back", "Later"})) << "no day kept before December";

    sim.Run("tap MonthLaterButton");
    sim.Run("step");
    EXPECT_EQ(sim.State()["texts"]["MonthTitleText"], "January 2027");
    EXPECT_EQ(Reachable(sim), (Names{"Earlier", "Back"}));

    // Back, by the page's button and by the back key (Escape, a controller's B).
    for (const char* back : {"tap MonthBackButton", "key back"}) {
        SCOPED_TRACE(back);
        sim.Run(back);
        sim.Run("step");
        state = sim.State();
        EXPECT_EQ(state["sequence"], "RESULT");
        EXPECT_EQ(Reachable(sim), result);
        EXPECT_EQ(state["texts"].count("MonthTitleText"), 0U);
        EXPECT_EQ(state["texts"]["StageEndTitleText"], "Clear!");
        sim.Run("tap MonthButton");
        sim.Run("step");
        EXPECT_EQ(sim.State()["texts"]["MonthTitleText"], "January 2027") << "opens on today's";
    }

    // A retry's result opens on the result, not on the page left open before.
    sim.Run("key back");
    sim.Run("tap RetryButton");
    sim.CloseAdvertAndWait();
    ASSERT_EQ(sim.State()["sequence"], "PLAY");
    EXPECT_EQ(sim.State()["texts"].count("MonthTitleText"), 0U);
}

}  // namespace
