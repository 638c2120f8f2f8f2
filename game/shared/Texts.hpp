// The texts a player reads that the game composes itself, by message name, in English exactly as
// the game shows them. One table, so that translations (gettext catalogs, looked up by these
// English texts as their ids) and the screen reader's announcements have one place to start from.
// A text with a number takes it through the formatting function beside it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/MessageFormat.hpp"

namespace game::texts {

// The menu, when the game in play was taken over by another window.
inline constexpr std::string_view kContinuesElsewhere = "This game continues in another window.";
// The menu, while a game left for it is kept for Continue.
inline constexpr std::string_view kGameKept = "Your game is kept. A new one ends it.";

// The stage result under its title: the game's final score and the target it beat or missed.
inline constexpr std::string_view kStageCleared = "Congratulations!";
inline constexpr std::string_view kStageStalemate = "Stalemate";
inline std::string StageResult(int score, int target, bool cleared) {
    return "Score " + std::to_string(score) + "\nTarget " + std::to_string(target) + "\n" +
           std::string(cleared ? kStageCleared : kStageStalemate);
}

// The menu's daily puzzle button, with the streak of days cleared once there is one:
// "Daily · 4 days".
inline constexpr std::string_view kDaily = "Daily";
inline std::string DailyLabel(int streak) {
    if (streak <= 0) {
        return std::string(kDaily);
    }
    return std::string(kDaily) + " \u00B7 " + std::to_string(streak) +
           (streak == 1 ? " day" : " days");
}

// The daily result's share button, and what it says once the text went to the share sheet or to
// the clipboard, or could go to neither.
inline constexpr std::string_view kShare = "Share";
inline constexpr std::string_view kShared = "Shared";
inline constexpr std::string_view kCopied = "Copied";
inline constexpr std::string_view kCannotShare = "Cannot share";

// The result's title after a shared daily game was played back; its Retry then plays today's.
inline constexpr std::string_view kReplayed = "Replay";

// The records screen, opened from the menu's Records button, and its way back to the menu.
inline constexpr std::string_view kRecords = "Records";
inline constexpr std::string_view kRecordsBack = "Back";
// The table of games by mode: its column heads and one row per mode. Endless games are never won,
// so that cell holds the dash.
inline constexpr std::string_view kRecordsPlayed = "Played";
inline constexpr std::string_view kRecordsWon = "Won";
inline constexpr std::string_view kRecordsStage = "Stage";
inline constexpr std::string_view kRecordsEndless = "Endless";
inline constexpr std::string_view kRecordsDaily = "Daily";
inline constexpr std::string_view kRecordsNone = "\u2014";
// The records one number tells, each a message with its number named.
inline constexpr std::string_view kStagesCleared = "Stages cleared: {count}";
inline constexpr std::string_view kBestDrop = "Best drop: {points}";
inline constexpr std::string_view kDailyStreak = "Daily streak: {days}";
inline constexpr std::string_view kBestStreak = "Best streak: {days}";
// A message with one number in its one placeholder.
inline std::string WithNumber(std::string_view message, std::string_view name, long long number) {
    const std::string value = std::to_string(number);
    const std::array<engine::MessageArgument, 1> arguments{{{name, value}}};
    return engine::FormatMessage(message, arguments);
}
inline std::string StagesCleared(int count) {
    return WithNumber(kStagesCleared, "count", count);
}
inline std::string BestDrop(int points) {
    return WithNumber(kBestDrop, "points", points);
}
inline std::string DailyStreak(int days) {
    return WithNumber(kDailyStreak, "days", days);
}
inline std::string BestStreak(int days) {
    return WithNumber(kBestStreak, "days", days);
}
// The five best endless scores, best first: "1. 184" beside its date; a place not yet taken
// shows the dash after its rank.
inline constexpr std::string_view kBestEndlessScores = "Best endless scores";
inline constexpr std::string_view kEndlessPlace = "{rank}. {score}";
inline std::string EndlessPlace(int rank, std::string_view score) {
    const std::string place = std::to_string(rank);
    const std::array<engine::MessageArgument, 2> arguments{{{"rank", place}, {"score", score}}};
    return engine::FormatMessage(kEndlessPlace, arguments);
}

// The months by number from 1, whole and short.
inline constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
inline constexpr std::string_view kShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline std::string_view MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string_view("?");
}
inline std::string_view ShortMonthName(int month) {
    return month >= 1 && month <= 12 ? kShortMonthNames[month - 1] : std::string_view("?");
}

// Over the field in place of a stage's level: the day whose puzzle a daily game plays,
// "Daily Jan 3", and while a shared run of it plays back, "Replay Jan 3".
inline constexpr std::string_view kDailyHeader = "Daily ";
inline constexpr std::string_view kReplayHeader = "Replay ";
inline std::string DailyHeader(int month, int day, bool replay) {
    return std::string(replay ? kReplayHeader : kDailyHeader) + std::string(ShortMonthName(month)) +
           " " + std::to_string(day);
}

// The daily result's button to the month of days played, and that page: its title
// ("January 2027"), the weekdays from Monday, what its marks mean, the streak and its buttons.
inline constexpr std::string_view kMonth = "Month";
inline std::string MonthTitle(int year, int month) {
    return std::string(MonthName(month)) + " " + std::to_string(year);
}
inline constexpr std::string_view kWeekdays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
inline constexpr std::string_view kMonthCleared = "Cleared";
inline constexpr std::string_view kMonthPlayed = "Played";
inline std::string DayCount(int days) {
    return std::to_string(days) + (days == 1 ? " day" : " days");
}
inline std::string MonthStreak(int current, int best) {
    return "Streak " + DayCount(current) + " \u00B7 Best " + DayCount(best);
}
inline constexpr std::string_view kEarlier = "Earlier";
inline constexpr std::string_view kLater = "Later";
inline constexpr std::string_view kBack = "Back";

// The menu's offer of a rewarded video that pauses the interstitials.
inline constexpr std::string_view kNoAdsOffer = "No ads for 3 minutes";

// The offer's place while that pause runs: the time left of it, "No ads: 2:41".
inline std::string NoAdsTimeLeft(int seconds) {
    seconds = seconds < 0 ? 0 : seconds;
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return "No ads: " + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") +
           std::to_string(rest);
}

// The menu's switches beside the sound switch, each saying what it is set to.
inline constexpr std::string_view kVibrationOn = "Vibrate on";
inline constexpr std::string_view kVibrationOff = "Vibrate off";
inline constexpr std::string_view kMotionOn = "Motion on";
inline constexpr std::string_view kMotionOff = "Motion off";

// Said for a moment when a rewarded video closes without having played.
inline constexpr std::string_view kVideoCouldNotPlay = "The video could not be played.";

// Under the field until the player's first drop.
inline constexpr std::string_view kDragHint = "Drag a piece onto the field";

// The endless mode's high score, in the menu and during an endless game.
inline constexpr std::string_view kBest = "Best ";
inline std::string Best(long long highScore) {
    return std::string(kBest) + std::to_string(highScore);
}

// What a clear won, rising from the cleared cells.
inline std::string Gained(long long points) {
    return "+" + std::to_string(points);
}

// The caption of the menu's stage preview: the stage's number from 1 (past the largest level,
// so wider than an int) and its target.
inline constexpr std::string_view kStageCaption = "Stage ";
inline constexpr std::string_view kStageCaptionTarget = ": target ";
inline std::string StageCaption(long long stageNumber, long long target) {
    return std::string(kStageCaption) + std::to_string(stageNumber) +
           std::string(kStageCaptionTarget) + std::to_string(target);
}

// What the screen reader says as a sighted player sees it change.
inline std::string AnnounceStageStart(long long stageNumber, long long target) {
    return "Stage " + std::to_string(stageNumber) + ". Target " + std::to_string(target) +
           " points.";
}
inline constexpr std::string_view kAnnounceEndlessStart = "Endless game.";
inline std::string AnnounceDailyStart(int month, int day, bool replay, long long target) {
    return std::string(replay ? "Replay of the daily puzzle of " : "Daily puzzle of ") +
           std::string(MonthName(month)) + " " + std::to_string(day) + ". Target " +
           std::to_string(target) + " points.";
}
// A piece's cells by colour and glyph, indexed by the cell's value.
inline constexpr std::string_view kCellNames[] = {"orange circle", "light blue triangle",
                                                  "yellow square", "dark blue diamond"};
inline constexpr std::string_view kAcross = "Across: ";
inline constexpr std::string_view kUpright = "Upright: ";
inline std::string AnnouncePiece(bool upright, std::string_view a, std::string_view b,
                                 std::string_view c) {
    return std::string(upright ? kUpright : kAcross) + std::string(a) + ", " + std::string(b) +
           ", " + std::string(c);
}
// Where a picked piece's preview stands, its centre's row and column counted from 1, and what
// its drop there would clear: "Row 2, column 4: fits, clears 2 lines".
inline constexpr std::string_view kPreviewFits = "Row {row}, column {column}: fits";
inline constexpr std::string_view kPreviewClearsLine =
    "Row {row}, column {column}: fits, clears {lines} line";
inline constexpr std::string_view kPreviewClearsLines =
    "Row {row}, column {column}: fits, clears {lines} lines";
inline constexpr std::string_view kPreviewMisfit = "Row {row}, column {column}: does not fit";
inline std::string AnnouncePreview(int row, int column, bool fits, int lines) {
    const std::string rowText = std::to_string(row);
    const std::string columnText = std::to_string(column);
    const std::string linesText = std::to_string(lines);
    const engine::MessageArgument arguments[] = {
        {"row", rowText}, {"column", columnText}, {"lines", linesText}};
    const std::string_view text = !fits        ? kPreviewMisfit
                                  : lines <= 0 ? kPreviewFits
                                  : lines == 1 ? kPreviewClearsLine
                                               : kPreviewClearsLines;
    return engine::FormatMessage(text, arguments);
}
// A piece picked by a key is previewed at once: one announcement says both, so that the second
// does not cut the first off.
inline constexpr std::string_view kPieceAndPreview = "{piece}. {preview}";
inline std::string AnnouncePieceAndPreview(std::string_view piece, std::string_view preview) {
    const engine::MessageArgument arguments[] = {{"piece", piece}, {"preview", preview}};
    return engine::FormatMessage(kPieceAndPreview, arguments);
}
// After a drop: "6 cells in 2 lines, 12 points. Score 24 of 35."; without a target
// "Score 24."; a drop that clears nothing says only the score.
inline std::string AnnounceDrop(int cells, int lines, int points, int score, int target) {
    std::string said;
    if (lines > 0) {
        said = std::to_string(cells) + " cells in " + std::to_string(lines) +
               (lines == 1 ? " line, " : " lines, ") + std::to_string(points) +
               (points == 1 ? " point. " : " points. ");
    }
    said += "Score " + std::to_string(score);
    if (target > 0) {
        said += " of " + std::to_string(target);
    }
    return said + ".";
}
// The field read on request, row by row from the top, each cell by what it holds.
inline constexpr std::string_view kEmptyCell = "empty";
inline constexpr std::string_view kFixedCell = "blocked";
inline std::string FieldRow(int row, std::string_view cells) {
    return "Row " + std::to_string(row) + ": " + std::string(cells) + ".";
}
inline constexpr std::string_view kAnnounceClear = "Clear!";
inline constexpr std::string_view kAnnounceStalemate = "Fail... Stalemate";
inline std::string AnnounceEndlessEnd(long long score) {
    return "Stalemate. Score " + std::to_string(score) + ".";
}
// The month page as a sighted player reads it: "January 2027. Streak 5 days, best 6 days.
// Cleared on 3, 4. Played, not cleared, on 6." (a list left out when it has no day).
inline std::string DayList(const std::vector<int>& days) {
    std::string list;
    for (const int day : days) {
        list += (list.empty() ? "" : ", ") + std::to_string(day);
    }
    return list;
}
inline std::string AnnounceMonth(int year, int month, int streak, int best,
                                 const std::vector<int>& cleared,
                                 const std::vector<int>& playedOnly) {
    std::string said =
        MonthTitle(year, month) + ". Streak " + DayCount(streak) + ", best " + DayCount(best) + ".";
    if (!cleared.empty()) {
        said += " Cleared on " + DayList(cleared) + ".";
    }
    if (!playedOnly.empty()) {
        said += " Played, not cleared, on " + DayList(playedOnly) + ".";
    }
    return said;
}
inline constexpr std::string_view kAnnounceAdvertShown = "An advert is showing.";
inline constexpr std::string_view kAnnounceAdvertClosed = "The advert has closed.";

}  // namespace game::texts
