// Every text a player reads, by message, in English exactly as the game shows it. The English
// text is the message's id in the translations (gettext catalogs); `Msg` and `PluralMsg` mark
// them for the template script, and the comment above each is what the translator sees: where
// the text shows and how much room it has. A text is looked up through the Translator of the
// running game when it is shown, with its numbers as named `{placeholders}`.
#pragma once

#include <array>
#include <string_view>

// One message a line, so that the template script sees the comment above it.
// clang-format off
namespace game::texts {

struct Message {
    std::string_view id;
};
// A text with a number that decides its grammatical form; English keeps `id` for one and
// `plural` otherwise.
struct PluralMessage {
    std::string_view id;
    std::string_view plural;
};

constexpr Message Msg(std::string_view id) {
    return {id};
}
constexpr PluralMessage PluralMsg(std::string_view id, std::string_view plural) {
    return {id, plural};
}

// The menu's title, over the board. One line, about 13 letters at most.
inline constexpr Message kTitle = Msg("Six by Six");
// The menu's button that starts a stage game. One word, about 8 letters.
inline constexpr Message kStageMode = Msg("Stage");
// The menu's button that starts an endless game. One word, about 8 letters.
inline constexpr Message kEndlessMode = Msg("Endless");
// The menu's small button that opens the privacy page. About 8 letters.
inline constexpr Message kPrivacy = Msg("Privacy");
// The menu's sound switch while sound plays. About 10 letters.
inline constexpr Message kSoundOn = Msg("Sound on");
// The menu's sound switch while sound is off. About 10 letters.
inline constexpr Message kSoundOff = Msg("Sound off");
// The menu's continue button: the kind of game left and its score. One line, about 26 letters.
inline constexpr PluralMessage kContinueStage = PluralMsg("Continue Stage: {score} point", "Continue Stage: {score} points");
// The menu's continue button for an endless game. One line, about 26 letters.
inline constexpr PluralMessage kContinueEndless = PluralMsg("Continue Endless: {score} point", "Continue Endless: {score} points");
// Small line under the continue button. One line, about 40 letters.
inline constexpr Message kGameKept = Msg("Your game is kept. A new one ends it.");
// Small line in the menu when the game in play was taken over by another window. About 40 letters.
inline constexpr Message kContinuesElsewhere = Msg("This game continues in another window.");
// The level reached, in the menu and over the field in a stage game: "lv12". About 5 letters.
inline constexpr Message kLevel = Msg("lv{level}");
// Small caption of the menu's stage preview. One line, about 24 letters.
inline constexpr Message kStageCaption = Msg("Stage {stage}: target {target}");
// The endless high score, in the menu and during an endless game. About 12 letters.
inline constexpr Message kBest = Msg("Best {score}");
// The menu's offer of a rewarded video. One line, about 22 letters.
inline constexpr Message kNoAdsOffer = Msg("No ads for 3 minutes");
// The offer's place while the pause runs, with the time left ("2:41"). About 16 letters.
inline constexpr Message kNoAdsTimeLeft = Msg("No ads: {time}");
// The window that asks before a rewarded video plays. Three short lines of about 24 letters.
inline constexpr Message kWatchVideoQuestion = Msg("Watch a short video\nto play without adverts\nfor 3 minutes?");
// The window's button that plays the video. About 8 letters.
inline constexpr Message kWatch = Msg("Watch");
// The window's button that declines the video. About 10 letters.
inline constexpr Message kNoThanks = Msg("No thanks");
// Said for a moment when a rewarded video closes without having played. One line, about 34
// letters.
inline constexpr Message kVideoCouldNotPlay = Msg("The video could not be played.");
// Over the screen while a scene loads. About 12 letters.
inline constexpr Message kLoading = Msg("Loading...");
// Under the field until the player's first drop. One line, about 30 letters.
inline constexpr Message kDragHint = Msg("Drag a piece onto the field");
// The small button under a tray piece that swaps it for a video. About 8 letters.
inline constexpr Message kShuffle = Msg("Shuffle");
// What a clear won, rising from the cleared cells: "+120". About 6 letters.
inline constexpr Message kGained = Msg("+{points}");
// What a clear took, beside the field: two short lines of about 16 letters.
inline constexpr PluralMessage kClearedPanels = PluralMsg("{panels} panels\n{lines} line bonus", "{panels} panels\n{lines} line bonus");
// The stage result's title after a clear. One word, about 8 letters, large.
inline constexpr Message kClearTitle = Msg("Clear!");
// The stage result's title after a stalemate. One word, about 8 letters, large.
inline constexpr Message kFailTitle = Msg("Fail...");
// The stage result's button to the next stage. About 8 letters.
inline constexpr Message kNext = Msg("Next");
// The result's button that plays again. About 8 letters.
inline constexpr Message kRetry = Msg("Retry");
// The result's small button back to the menu. About 8 letters.
inline constexpr Message kMenu = Msg("Menu");
// The endless result's title. About 10 letters, large.
inline constexpr Message kGameOver = Msg("Game over");
// The stage result's first line: the game's final score. About 20 letters.
inline constexpr Message kStageScore = Msg("Score {score}");
// The stage result's second line: the stage's target score. About 20 letters.
inline constexpr Message kStageTarget = Msg("Target {target}");
// The stage result's last line when the target was reached. About 20 letters.
inline constexpr Message kStageCleared = Msg("Congratulations!");
// The stage result's last line when no piece fits any more. About 20 letters.
inline constexpr Message kStageStalemate = Msg("Stalemate");
// The endless result's first line: the game's score. About 16 letters.
inline constexpr PluralMessage kEndlessScore = PluralMsg("{score} point.", "{score} point.");
// The endless result when the score is a new high score: two lines of about 18 letters.
inline constexpr Message kNewHighScore = Msg("High score.\nCongratulations!");
// The endless result otherwise: the high score, on three short lines of about 16 letters.
inline constexpr PluralMessage kYourHighScore = PluralMsg("Your high score\nis\n{score} point.", "Your high score\nis\n{score} point.");
// The menu's daily puzzle button before any streak. One word, about 8 letters, small.
inline constexpr Message kDaily = Msg("Daily");
// The menu's daily puzzle button with the streak of days cleared: "Daily · 4 days". About 14
// letters, small.
inline constexpr PluralMessage kDailyStreak = PluralMsg("Daily · {days} day", "Daily · {days} days");
// The daily result's button that shares the game. About 8 letters.
inline constexpr Message kShare = Msg("Share");
// The share button once the text went to the share sheet. About 8 letters.
inline constexpr Message kShared = Msg("Shared");
// The share button once the text went to the clipboard. About 8 letters.
inline constexpr Message kCopied = Msg("Copied");
// The share button when the text could go nowhere. About 12 letters.
inline constexpr Message kCannotShare = Msg("Cannot share");
// The result's title after a shared daily game was played back. About 8 letters, large.
inline constexpr Message kReplayed = Msg("Replay");
// The menu's vibration switch while on. About 10 letters.
inline constexpr Message kVibrationOn = Msg("Vibrate on");
// The menu's vibration switch while off. About 10 letters.
inline constexpr Message kVibrationOff = Msg("Vibrate off");
// The menu's switch of moving effects while on. About 10 letters.
inline constexpr Message kMotionOn = Msg("Motion on");
// The menu's switch of moving effects while off. About 10 letters.
inline constexpr Message kMotionOff = Msg("Motion off");
// The menu's small button that opens the accessibility page. About 8 letters.
inline constexpr Message kAccess = Msg("Access");
// Small line in the menu when a replay link cannot be read. One line, about 44 letters.
inline constexpr Message kReplayDamaged = Msg("This replay link is damaged or incomplete.");
// Small line in the menu when a replay link is of another day ("2027-01-02"). About 60 letters.
inline constexpr Message kReplayOtherDate = Msg("This replay is of the puzzle of {date}, not of today's.");
// Put for {date} above when the link's day cannot be read. About 12 letters.
inline constexpr Message kAnotherDay = Msg("another day");
// Small line in the menu when a replay link is of a newer version. One line, about 50 letters.
inline constexpr Message kReplayNewer = Msg("This replay comes from a newer version of the game.");
// Said by the screen reader as a stage game starts.
inline constexpr PluralMessage kAnnounceStageStart = PluralMsg("Stage {stage}. Target {target} points.", "Stage {stage}. Target {target} points.");
// Said by the screen reader as an endless game starts.
inline constexpr Message kAnnounceEndlessStart = Msg("Endless game.");
// A cell's colour and glyph as the screen reader names it.
inline constexpr Message kOrangeCircle = Msg("orange circle");
// A cell's colour and glyph as the screen reader names it.
inline constexpr Message kLightBlueTriangle = Msg("light blue triangle");
// A cell's colour and glyph as the screen reader names it.
inline constexpr Message kYellowSquare = Msg("yellow square");
// A cell's colour and glyph as the screen reader names it.
inline constexpr Message kDarkBlueDiamond = Msg("dark blue diamond");
// Said by the screen reader for a piece lying across: its three cells by name.
inline constexpr Message kAnnounceAcross = Msg("Across: {first}, {second}, {third}");
// Said by the screen reader for an upright piece: its three cells by name.
inline constexpr Message kAnnounceUpright = Msg("Upright: {first}, {second}, {third}");
// Said by the screen reader after a drop that clears, before the points.
inline constexpr PluralMessage kAnnounceCleared = PluralMsg("{cells} cells in {lines} line,", "{cells} cells in {lines} lines,");
// Said by the screen reader after a clear: what it scored.
inline constexpr PluralMessage kAnnouncePoints = PluralMsg("{points} point.", "{points} points.");
// Said by the screen reader after a drop in a stage game.
inline constexpr Message kAnnounceScoreOf = Msg("Score {score} of {target}.");
// Said by the screen reader after a drop in an endless game.
inline constexpr Message kAnnounceScore = Msg("Score {score}.");
// A cell that holds nothing, as the screen reader names it.
inline constexpr Message kEmptyCell = Msg("empty");
// A fixed cell that takes nothing, as the screen reader names it.
inline constexpr Message kFixedCell = Msg("blocked");
// The field read by the screen reader, one row: its number from the top and its cells.
inline constexpr Message kFieldRow = Msg("Row {row}: {cells}.");
// Said by the screen reader as an endless game ends.
inline constexpr Message kAnnounceEndlessEnd = Msg("Stalemate. Score {score}.");
// Said by the screen reader as an advert covers the game.
inline constexpr Message kAnnounceAdvertShown = Msg("An advert is showing.");
// Said by the screen reader as the advert goes.
inline constexpr Message kAnnounceAdvertClosed = Msg("The advert has closed.");
// The menu's button that opens the player's records. About 8 letters, small.
inline constexpr Message kRecords = Msg("Records");
// The Back button of the records screen and of the daily month page. About 8 letters.
inline constexpr Message kBack = Msg("Back");
// A column head of the records screen's table (games played per mode), and on the month page the
// key to the days played but not cleared. About 8 letters.
inline constexpr Message kPlayed = Msg("Played");
// A column head of the records screen's table: games won per mode. About 8 letters.
inline constexpr Message kWon = Msg("Won");
// A line of the records screen. One line, about 24 letters.
inline constexpr Message kStagesCleared = Msg("Stages cleared: {count}");
// A line of the records screen: the most points one drop scored. One line, about 24 letters.
inline constexpr Message kBestDrop = Msg("Best drop: {points}");
// A line of the records screen: the days in a row the daily puzzle was cleared. One line, about
// 24 letters.
inline constexpr Message kRecordsDailyStreak = Msg("Daily streak: {days}");
// A line of the records screen: the longest such run. One line, about 24 letters.
inline constexpr Message kBestStreak = Msg("Best streak: {days}");
// The records screen's heading over the five best endless scores. One line, about 24 letters.
inline constexpr Message kBestEndlessScores = Msg("Best endless scores");
// One of the five best endless scores, its place first: "1. 184" (its date beside it). About 8
// letters.
inline constexpr Message kEndlessPlace = Msg("{rank}. {score}");
// The daily result's button that opens the month page. About 8 letters.
inline constexpr Message kMonth = Msg("Month");
// The month page's key to the days cleared. About 8 letters.
inline constexpr Message kMonthCleared = Msg("Cleared");
// The month page's button to the month before. About 8 letters.
inline constexpr Message kEarlier = Msg("Earlier");
// The month page's button to the month after. About 8 letters.
inline constexpr Message kLater = Msg("Later");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthJanuary = Msg("January");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthFebruary = Msg("February");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthMarch = Msg("March");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthApril = Msg("April");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthMay = Msg("May");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthJune = Msg("June");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthJuly = Msg("July");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthAugust = Msg("August");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthSeptember = Msg("September");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthOctober = Msg("October");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthNovember = Msg("November");
// The month page's title's month, alone; it goes into {month} of "{month} {year}". About 10
// letters.
inline constexpr Message kMonthDecember = Msg("December");
// The month page's title: "January 2027". One line, about 16 letters, large.
inline constexpr Message kMonthTitle = Msg("{month} {year}");
// A column head of the month page's calendar: Monday, in two letters or one character. The
// weeks start on Monday.
inline constexpr Message kWeekdayMo = Msg("Mo");
// A column head of the month page's calendar: Tuesday, in two letters or one character. The
// weeks start on Monday.
inline constexpr Message kWeekdayTu = Msg("Tu");
// A column head of the month page's calendar: Wednesday, in two letters or one character. The
// weeks start on Monday.
inline constexpr Message kWeekdayWe = Msg("We");
// A column head of the month page's calendar: Thursday, in two letters or one character. The
// weeks start on Monday.
inline constexpr Message kWeekdayTh = Msg("Th");
// A column head of the month page's calendar: Friday, in two letters or one character. The
// weeks start on Monday.
inline constexpr Message kWeekdayFr = Msg("Fr");
// A column head of the month page's calendar: Saturday, in two letters or one character. The
// weeks start on Monday.
inline constexpr Message kWeekdaySa = Msg("Sa");
// A column head of the month page's calendar: Sunday, in two letters or one character. The
// weeks start on Monday.
inline constexpr Message kWeekdaySu = Msg("Su");
// The month page's line under the calendar: the streak of days cleared and the best one, each
// a count of days as below ("Streak 4 days · Best 6 days"). One line, about 28 letters.
inline constexpr Message kMonthStreak = Msg("Streak {current} · Best {best}");
// A count of days on the month page and as the screen reader says it. About 8 letters.
inline constexpr PluralMessage kDayCount = PluralMsg("{days} day", "{days} days");
// A daily puzzle's day in short, over the field ("Daily Jan 20"): January's day. About 7 letters.
inline constexpr Message kShortDateJan = Msg("Jan {day}");
// A daily puzzle's day in short, over the field ("Daily Feb 20"): February's day. About 7 letters.
inline constexpr Message kShortDateFeb = Msg("Feb {day}");
// A daily puzzle's day in short, over the field ("Daily Mar 20"): March's day. About 7 letters.
inline constexpr Message kShortDateMar = Msg("Mar {day}");
// A daily puzzle's day in short, over the field ("Daily Apr 20"): April's day. About 7 letters.
inline constexpr Message kShortDateApr = Msg("Apr {day}");
// A daily puzzle's day in short, over the field ("Daily May 20"): May's day. About 7 letters.
// May's text also serves the screen reader's date in whole: write May in full.
inline constexpr Message kShortDateMay = Msg("May {day}");
// A daily puzzle's day in short, over the field ("Daily Jun 20"): June's day. About 7 letters.
inline constexpr Message kShortDateJun = Msg("Jun {day}");
// A daily puzzle's day in short, over the field ("Daily Jul 20"): July's day. About 7 letters.
inline constexpr Message kShortDateJul = Msg("Jul {day}");
// A daily puzzle's day in short, over the field ("Daily Aug 20"): August's day. About 7 letters.
inline constexpr Message kShortDateAug = Msg("Aug {day}");
// A daily puzzle's day in short, over the field ("Daily Sep 20"): September's day. About 7 letters.
inline constexpr Message kShortDateSep = Msg("Sep {day}");
// A daily puzzle's day in short, over the field ("Daily Oct 20"): October's day. About 7 letters.
inline constexpr Message kShortDateOct = Msg("Oct {day}");
// A daily puzzle's day in short, over the field ("Daily Nov 20"): November's day. About 7 letters.
inline constexpr Message kShortDateNov = Msg("Nov {day}");
// A daily puzzle's day in short, over the field ("Daily Dec 20"): December's day. About 7 letters.
inline constexpr Message kShortDateDec = Msg("Dec {day}");
// Over the field in a daily game, in place of a stage's level: the day whose puzzle it plays, in
// short as above ("Daily Jan 20"). One line, about 14 letters.
inline constexpr Message kDailyHeader = Msg("Daily {date}");
// The same while a shared run of a daily game plays back ("Replay Jan 20"). One line, about 14
// letters.
inline constexpr Message kReplayHeader = Msg("Replay {date}");
// A daily puzzle's day in full as the screen reader says it: January's day ("January 20").
inline constexpr Message kSpokenDateJan = Msg("January {day}");
// A daily puzzle's day in full as the screen reader says it: February's day ("February 20").
inline constexpr Message kSpokenDateFeb = Msg("February {day}");
// A daily puzzle's day in full as the screen reader says it: March's day ("March 20").
inline constexpr Message kSpokenDateMar = Msg("March {day}");
// A daily puzzle's day in full as the screen reader says it: April's day ("April 20").
inline constexpr Message kSpokenDateApr = Msg("April {day}");
// A daily puzzle's day in full as the screen reader says it: June's day ("June 20").
inline constexpr Message kSpokenDateJun = Msg("June {day}");
// A daily puzzle's day in full as the screen reader says it: July's day ("July 20").
inline constexpr Message kSpokenDateJul = Msg("July {day}");
// A daily puzzle's day in full as the screen reader says it: August's day ("August 20").
inline constexpr Message kSpokenDateAug = Msg("August {day}");
// A daily puzzle's day in full as the screen reader says it: September's day ("September 20").
inline constexpr Message kSpokenDateSep = Msg("September {day}");
// A daily puzzle's day in full as the screen reader says it: October's day ("October 20").
inline constexpr Message kSpokenDateOct = Msg("October {day}");
// A daily puzzle's day in full as the screen reader says it: November's day ("November 20").
inline constexpr Message kSpokenDateNov = Msg("November {day}");
// A daily puzzle's day in full as the screen reader says it: December's day ("December 20").
inline constexpr Message kSpokenDateDec = Msg("December {day}");
// Said by the screen reader as a daily game starts, with its day in full ("January 20").
inline constexpr PluralMessage kAnnounceDailyStart = PluralMsg("Daily puzzle of {date}. Target {target} points.", "Daily puzzle of {date}. Target {target} points.");
// Said by the screen reader as a shared run of a daily game starts to play back.
inline constexpr PluralMessage kAnnounceReplayStart = PluralMsg("Replay of the daily puzzle of {date}. Target {target} points.", "Replay of the daily puzzle of {date}. Target {target} points.");
// Said by the screen reader as the month page opens: its title ("January 2027") and the streaks,
// each a count of days as above.
inline constexpr Message kAnnounceMonth = Msg("{month}. Streak {streak}, best {best}.");
// Said by the screen reader after the above: the days of the month cleared ("3, 4, 12").
inline constexpr Message kAnnounceClearedOn = Msg("Cleared on {days}.");
// Said by the screen reader after the above: the days played but not cleared.
inline constexpr Message kAnnouncePlayedOn = Msg("Played, not cleared, on {days}.");
// Said by the screen reader where a picked piece's preview stands (its centre's row and column,
// from 1) when a drop there clears nothing.
inline constexpr Message kPreviewFits = Msg("Row {row}, column {column}: fits");
// The same when a drop there clears lines.
inline constexpr PluralMessage kPreviewClears = PluralMsg("Row {row}, column {column}: fits, clears {lines} line", "Row {row}, column {column}: fits, clears {lines} lines");
// The same when the piece does not fit there.
inline constexpr Message kPreviewMisfit = Msg("Row {row}, column {column}: does not fit");
// Said by the screen reader when a key picks a piece, which is previewed at once: the piece
// ("Upright: …") and then the preview ("Row 2, column 4: fits").
inline constexpr Message kPieceAndPreview = Msg("{piece}. {preview}");
// clang-format on

// Every message, for the checks over each language's catalog.
inline constexpr std::array kMessages{kTitle,
                                      kStageMode,
                                      kEndlessMode,
                                      kPrivacy,
                                      kSoundOn,
                                      kSoundOff,
                                      kGameKept,
                                      kContinuesElsewhere,
                                      kLevel,
                                      kStageCaption,
                                      kBest,
                                      kNoAdsOffer,
                                      kNoAdsTimeLeft,
                                      kWatchVideoQuestion,
                                      kWatch,
                                      kNoThanks,
                                      kVideoCouldNotPlay,
                                      kLoading,
                                      kDragHint,
                                      kShuffle,
                                      kGained,
                                      kClearTitle,
                                      kFailTitle,
                                      kNext,
                                      kRetry,
                                      kMenu,
                                      kGameOver,
                                      kStageScore,
                                      kStageTarget,
                                      kStageCleared,
                                      kStageStalemate,
                                      kNewHighScore,
                                      kDaily,
                                      kShare,
                                      kShared,
                                      kCopied,
                                      kCannotShare,
                                      kReplayed,
                                      kVibrationOn,
                                      kVibrationOff,
                                      kMotionOn,
                                      kMotionOff,
                                      kAccess,
                                      kReplayDamaged,
                                      kReplayOtherDate,
                                      kAnotherDay,
                                      kReplayNewer,
                                      kAnnounceEndlessStart,
                                      kOrangeCircle,
                                      kLightBlueTriangle,
                                      kYellowSquare,
                                      kDarkBlueDiamond,
                                      kAnnounceAcross,
                                      kAnnounceUpright,
                                      kAnnounceScoreOf,
                                      kAnnounceScore,
                                      kEmptyCell,
                                      kFixedCell,
                                      kFieldRow,
                                      kAnnounceEndlessEnd,
                                      kAnnounceAdvertShown,
                                      kAnnounceAdvertClosed,
                                      kRecords,
                                      kBack,
                                      kPlayed,
                                      kWon,
                                      kStagesCleared,
                                      kBestDrop,
                                      kRecordsDailyStreak,
                                      kBestStreak,
                                      kBestEndlessScores,
                                      kEndlessPlace,
                                      kMonth,
                                      kMonthCleared,
                                      kEarlier,
                                      kLater,
                                      kMonthJanuary,
                                      kMonthFebruary,
                                      kMonthMarch,
                                      kMonthApril,
                                      kMonthMay,
                                      kMonthJune,
                                      kMonthJuly,
                                      kMonthAugust,
                                      kMonthSeptember,
                                      kMonthOctober,
                                      kMonthNovember,
                                      kMonthDecember,
                                      kMonthTitle,
                                      kWeekdayMo,
                                      kWeekdayTu,
                                      kWeekdayWe,
                                      kWeekdayTh,
                                      kWeekdayFr,
                                      kWeekdaySa,
                                      kWeekdaySu,
                                      kMonthStreak,
                                      kShortDateJan,
                                      kShortDateFeb,
                                      kShortDateMar,
                                      kShortDateApr,
                                      kShortDateMay,
                                      kShortDateJun,
                                      kShortDateJul,
                                      kShortDateAug,
                                      kShortDateSep,
                                      kShortDateOct,
                                      kShortDateNov,
                                      kShortDateDec,
                                      kDailyHeader,
                                      kReplayHeader,
                                      kSpokenDateJan,
                                      kSpokenDateFeb,
                                      kSpokenDateMar,
                                      kSpokenDateApr,
                                      kSpokenDateJun,
                                      kSpokenDateJul,
                                      kSpokenDateAug,
                                      kSpokenDateSep,
                                      kSpokenDateOct,
                                      kSpokenDateNov,
                                      kSpokenDateDec,
                                      kAnnounceMonth,
                                      kAnnounceClearedOn,
                                      kAnnouncePlayedOn,
                                      kPreviewFits,
                                      kPreviewMisfit,
                                      kPieceAndPreview};
inline constexpr std::array kPluralMessages{
    kContinueStage,      kContinueEndless,     kClearedPanels,   kEndlessScore,   kYourHighScore,
    kDailyStreak,        kAnnounceStageStart,  kAnnounceCleared, kAnnouncePoints, kDayCount,
    kAnnounceDailyStart, kAnnounceReplayStart, kPreviewClears};
// The cell names by the cell's value.
inline constexpr std::array kCellNames{kOrangeCircle, kLightBlueTriangle, kYellowSquare,
                                       kDarkBlueDiamond};

// The months by number from 1: alone, in short with a day, in full with a day (May is both).
inline constexpr std::array kMonthNames{
    kMonthJanuary, kMonthFebruary, kMonthMarch,     kMonthApril,   kMonthMay,      kMonthJune,
    kMonthJuly,    kMonthAugust,   kMonthSeptember, kMonthOctober, kMonthNovember, kMonthDecember};
inline constexpr std::array kShortDates{kShortDateJan, kShortDateFeb, kShortDateMar, kShortDateApr,
                                        kShortDateMay, kShortDateJun, kShortDateJul, kShortDateAug,
                                        kShortDateSep, kShortDateOct, kShortDateNov, kShortDateDec};
inline constexpr std::array kSpokenDates{
    kSpokenDateJan, kSpokenDateFeb, kSpokenDateMar, kSpokenDateApr, kShortDateMay,  kSpokenDateJun,
    kSpokenDateJul, kSpokenDateAug, kSpokenDateSep, kSpokenDateOct, kSpokenDateNov, kSpokenDateDec};
// The weekdays from Monday.
inline constexpr std::array kWeekdays{kWeekdayMo, kWeekdayTu, kWeekdayWe, kWeekdayTh,
                                      kWeekdayFr, kWeekdaySa, kWeekdaySu};

}  // namespace game::texts
