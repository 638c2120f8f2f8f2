// Texts made of more than one message, or picked among messages by a number, in the shown
// language: the daily puzzle's days and month page, and the preview's announcement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/shared/Translator.hpp"

namespace game {

// Over the field in a daily game: "Daily Jan 20", or "Replay Jan 20" while a shared run plays back.
std::string DailyHeader(Translator& tr, int month, int day, bool replay);
// The month page's title, "January 2027".
std::string MonthTitle(Translator& tr, int year, int month);
// "4 days".
std::string DayCount(Translator& tr, int days);
// The month page's streak line, "Streak 4 days · Best 6 days".
std::string MonthStreak(Translator& tr, int current, int best);
// Said as a daily game starts: "Daily puzzle of January 20. Target 35 points."
std::string AnnounceDailyStart(Translator& tr, int month, int day, bool replay, long long target);
// The month page as a sighted player reads it: "January 2027. Streak 5 days, best 6 days.
// Cleared on 3, 4. Played, not cleared, on 6." (a list left out when it has no day).
std::string AnnounceMonth(Translator& tr, int year, int month, int streak, int best,
                          const std::vector<int>& cleared, const std::vector<int>& playedOnly);
// Where a picked piece's preview stands and what its drop there would clear: "Row 2, column 4:
// fits, clears 2 lines"; a misfit clears nothing, whatever `lines` says.
std::string AnnouncePreview(Translator& tr, int row, int column, bool fits, int lines);
// A piece picked by a key is previewed at once: one announcement says both, so that the second
// does not cut the first off.
std::string AnnouncePieceAndPreview(Translator& tr, std::string_view piece,
                                    std::string_view preview);

}  // namespace game
