/*
 * Builds the longer texts by translating the inner parts first, such as a date or a count of days,
 * and putting the results into the placeholders of an outer message. Month numbers pick their
 * message from a table, and flags or line counts choose between whole messages. No state is kept
 * here; the language comes from the Translator each caller passes in.
 */
#include "game/shared/Phrases.hpp"

#include <cstddef>

namespace game {
namespace {

// The month's entry in `table`, January's for a month out of range.
template <typename Table>
texts::Message ByMonth(const Table& table, int month) {
    // The range is tested before the cast, since month 0 would otherwise wrap to a huge index; 1
    // gives 0 and 12 gives 11.
    const std::size_t index = month >= 1 && month <= 12 ? static_cast<std::size_t>(month - 1) : 0;
    return table[index];
}

// Keeps the order given: 3, 4 and 12 become "3, 4, 12", and no days give an empty text.
std::string DayList(const std::vector<int>& days) {
    std::string list;
    for (const int day : days) {
        list += (list.empty() ? "" : ", ") + std::to_string(day);
    }
    return list;
}

}  // namespace

std::string DailyHeader(Translator& tr, int month, int day, bool replay) {
    const std::string date =
        tr(ByMonth(texts::kShortDates, month), {Translator::Number{"day", day}});
    return tr(replay ? texts::kReplayHeader : texts::kDailyHeader, {{"date", date}});
}

std::string MonthTitle(Translator& tr, int year, int month) {
    const std::string name = tr(ByMonth(texts::kMonthNames, month));
    const std::string yearText = std::to_string(year);
    return tr(texts::kMonthTitle, {{"month", name}, {"year", yearText}});
}

std::string DayCount(Translator& tr, int days) {
    // The count goes in twice: first to choose the grammatical form, then to fill {days}.
    return tr(texts::kDayCount, days, {Translator::Number{"days", days}});
}

// Each count is worded by itself because a message has one deciding number: 1 and 6 give "1 day"
// and "6 days" in the same line.
std::string MonthStreak(Translator& tr, int current, int best) {
    const std::string currentText = DayCount(tr, current);
    const std::string bestText = DayCount(tr, best);
    return tr(texts::kMonthStreak, {{"current", currentText}, {"best", bestText}});
}

std::string AnnounceDailyStart(Translator& tr, int month, int day, bool replay, long long target) {
    const std::string date =
        tr(ByMonth(texts::kSpokenDates, month), {Translator::Number{"day", day}});
    const std::string targetText = std::to_string(target);
    // The target decides the plural form here, and its digits fill {target}.
    return tr(replay ? texts::kAnnounceReplayStart : texts::kAnnounceDailyStart, target,
              {{"date", date}, {"target", targetText}});
}

std::string AnnounceMonth(Translator& tr, int year, int month, int streak, int best,
                          const std::vector<int>& cleared, const std::vector<int>& playedOnly) {
    const std::string title = MonthTitle(tr, year, month);
    const std::string streakText = DayCount(tr, streak);
    const std::string bestText = DayCount(tr, best);
    std::string said =
        tr(texts::kAnnounceMonth, {{"month", title}, {"streak", streakText}, {"best", bestText}});
    if (!cleared.empty()) {
        const std::string days = DayList(cleared);
        said += " " + tr(texts::kAnnounceClearedOn, {{"days", days}});
    }
    if (!playedOnly.empty()) {
        const std::string days = DayList(playedOnly);
        // The leading space parts this sentence from whatever was said before it, with or without
        // the cleared days.
        said += " " + tr(texts::kAnnouncePlayedOn, {{"days", days}});
    }
    return said;
}

std::string AnnouncePreview(Translator& tr, int row, int column, bool fits, int lines) {
    const Translator::Number where[] = {{"row", row}, {"column", column}};
    if (!fits) {
        return tr(texts::kPreviewMisfit, {where[0], where[1]});
    }
    // Zero lines take the plain message, so the plural one is only asked about 1 or more.
    if (lines <= 0) {
        return tr(texts::kPreviewFits, {where[0], where[1]});
    }
    return tr(texts::kPreviewClears, lines,
              {where[0], where[1], Translator::Number{"lines", lines}});
}

std::string AnnouncePieceAndPreview(Translator& tr, std::string_view piece,
                                    std::string_view preview) {
    return tr(texts::kPieceAndPreview, {{"piece", piece}, {"preview", preview}});
}

}  // namespace game
