// The texts the game composes of its messages, with their numbers in place, in English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "game/shared/Phrases.hpp"
#include "game/shared/Translator.hpp"

namespace game {
namespace {

// Compares whole strings, so wording, punctuation and the choice of singular or plural are all
// pinned together. No test shows a language on the translator, so the messages come out in
// English. A phrase that builds on another takes the finished text of the first as its argument.
class Texts : public ::testing::Test {
protected:
    engine::DebugLog log_;
    // Built from log_, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    Translator tr_{log_};
};

// Row and column are said as passed in, with no shift by one. A fit with 0 lines drops the
// clearing clause, 1 takes the singular, and 2 or 12 the plural.
TEST_F(Texts, APreviewSaysWhereItIsAndWhatItWouldClear) {
    const struct {
        int row;
        int column;
        bool fits;
        int lines;
        const char* said;
    } cases[] = {
        {2, 4, true, 2, "Row 2, column 4: fits, clears 2 lines"},
        {2, 4, true, 1, "Row 2, column 4: fits, clears 1 line"},
        {1, 6, true, 0, "Row 1, column 6: fits"},
        {6, 1, true, 12, "Row 6, column 1: fits, clears 12 lines"},
        {2, 4, false, 0, "Row 2, column 4: does not fit"},
        // A misfit clears nothing, whatever count came with it.
        {3, 3, false, 2, "Row 3, column 3: does not fit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnnouncePreview(tr_, c.row, c.column, c.fits, c.lines), c.said);
    }
}

TEST_F(Texts, APickedPieceIsNamedBeforeItsPreview) {
    EXPECT_EQ(
        AnnouncePieceAndPreview(tr_, "Upright: orange circle, yellow square, orange circle",
                                AnnouncePreview(tr_, 4, 2, false, 0)),
        "Upright: orange circle, yellow square, orange circle. Row 4, column 2: does not fit");
}

// Months count from 1, so 1 gives Jan and 12 gives Dec. The target, 35 here, is part of the spoken
// text alone.
TEST_F(Texts, ADailyDayIsNamedInShortOverTheFieldAndInFullWhenSaid) {
    const struct {
        int month;
        int day;
        bool replay;
        const char* header;
        const char* said;
    } cases[] = {
        {1, 20, false, "Daily Jan 20", "Daily puzzle of January 20. Target 35 points."},
        {5, 3, true, "Replay May 3", "Replay of the daily puzzle of May 3. Target 35 points."},
        {9, 30, false, "Daily Sep 30", "Daily puzzle of September 30. Target 35 points."},
        {12, 1, true, "Replay Dec 1",
         "Replay of the daily puzzle of December 1. Target 35 points."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DailyHeader(tr_, c.month, c.day, c.replay), c.header);
        EXPECT_EQ(AnnounceDailyStart(tr_, c.month, c.day, c.replay, 35), c.said);
    }
}

TEST_F(Texts, TheMonthPageCountsItsDaysAndSaysWhatItShows) {
    EXPECT_EQ(MonthTitle(tr_, 2027, 1), "January 2027");
    EXPECT_EQ(MonthTitle(tr_, 2026, 12), "December 2026");
    // Streak and best choose their plural separately, and 0 takes the plural form.
    EXPECT_EQ(MonthStreak(tr_, 1, 6), "Streak 1 day \u00B7 Best 6 days");
    EXPECT_EQ(MonthStreak(tr_, 0, 1), "Streak 0 days \u00B7 Best 1 day");
    EXPECT_EQ(AnnounceMonth(tr_, 2027, 1, 5, 6, {3, 4}, {6}),
              "January 2027. Streak 5 days, best 6 days. Cleared on 3, 4. Played, not cleared, "
              "on 6.");
    // An empty list of days drops its whole sentence instead of leaving one without numbers.
    EXPECT_EQ(AnnounceMonth(tr_, 2027, 2, 0, 1, {}, {}),
              "February 2027. Streak 0 days, best 1 day.");
    EXPECT_EQ(AnnounceMonth(tr_, 2027, 3, 1, 1, {12}, {}),
              "March 2027. Streak 1 day, best 1 day. Cleared on 12.");
}

}  // namespace
}  // namespace game
