// Each record read from its key and bounded, and written back whole.
#include "game/save/Records.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "engine/io/PreferenceStore.hpp"
#include "game/rules/ScoreLimit.hpp"

namespace game {
namespace {

// Keeps the player's records as integers and short texts in the preference store, with no copy in
// memory: a getter parses the stored value anew, and a writer reads it, changes it and writes it
// back whole. Integers pass through ReadCount; texts pass through ReadText, are taken apart by
// Split and checked piece by piece, and Join builds the same form again. A value that fails a
// check reads as its default, so the next write starts from there. AddDailyGame spans three keys,
// and its order of writes matters because the streak is counted from the stored runs.
constexpr int kMaxCount = std::numeric_limits<int>::max();
// Bounds the length of one stored run, since DailyCleared inserts its days one by one.
constexpr int kMaxRun = 1'000'000;

// An empty text gives no parts, so an empty list reads as empty. Otherwise empty parts are kept:
// "1,,2" gives three, and the middle one fails in Number. The parts are views into `text`, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) {
            return parts;
        }
        from = at + 1;
    }
}

// Digits only, from 0 to max.
std::optional<int> Number(std::string_view text, int max) {
    int value = 0;
    // from_chars would take a leading minus, so "-0" has to be refused here.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops before the x and is refused. A number too large
    // for an int comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

// The comma is added once the text is no longer empty, so `format` must not return an empty text.
template <class T, class Format>
std::string Join(const std::vector<T>& items, Format format) {
    std::string text;
    for (const T& item : items) {
        text += text.empty() ? "" : ",";
        text += format(item);
    }
    return text;
}

std::string_view PlayedKey(RecordMode mode) {
    switch (mode) {
        case RecordMode::Stage:
            return Records::KEY_PLAYED_STAGE;
        case RecordMode::Endless:
            return Records::KEY_PLAYED_ENDLESS;
        case RecordMode::Daily:
            return Records::KEY_PLAYED_DAILY;
    }
    return Records::KEY_PLAYED_STAGE;
}

// None for Endless, which GamesWon reads as 0 and CountGame as nothing to add.
std::optional<std::string_view> WonKey(RecordMode mode) {
    switch (mode) {
        case RecordMode::Stage:
            return Records::KEY_WON_STAGE;
        case RecordMode::Daily:
            return Records::KEY_WON_DAILY;
        case RecordMode::Endless:
            break;
    }
    return std::nullopt;
}

// Both ends belong to the run: a single day has first equal to last, and the length is last -
// first + 1.
struct Run {
    int first = 0;  // day numbers
    int last = 0;
};

}  // namespace

// These are the integer records, which only grow, so the larger of two values is the newer one.
void Records::SetMergeRules(engine::PreferenceStore& prefs) {
    for (const std::string_view key :
         {KEY_PLAYED_STAGE, KEY_WON_STAGE, KEY_PLAYED_ENDLESS, KEY_PLAYED_DAILY, KEY_WON_DAILY,
          KEY_BEST_DROP, KEY_DAILY_BEST_STREAK}) {
        prefs.SetMergeRule(key, engine::MergeRule::Larger);
    }
}

// Only warns. The stored value stays as it is, and the caller has to return the default itself.
void Records::Damaged(std::string_view key, std::string_view why) const {
    prefs_.WarnAboutValue(key, "the saved record \"" + std::string(key) + "\" " + std::string(why) +
                                   "; it reads as its default");
}

// An absent key is a silent 0, while a wrong type or range warns. A value over `max` is dropped,
// not clamped: a best drop of 2881 reads as 0.
int Records::ReadCount(std::string_view key, int max) const {
    if (!prefs_.HasKey(key)) {
        return 0;
    }
    const std::optional<int> value = prefs_.GetInt(key);
    if (!value) {
        Damaged(key, "is not an integer");
        return 0;
    }
    if (*value < 0 || *value > max) {
        Damaged(key, "holds " + std::to_string(*value) + ", out of its range");
        return 0;
    }
    return *value;
}

std::optional<std::string> Records::ReadText(std::string_view key) const {
    if (!prefs_.HasKey(key)) {
        return std::nullopt;
    }
    std::optional<std::string> text = prefs_.GetString(key);
    if (!text) {
        Damaged(key, "is not a text");
    }
    return text;
}

int Records::GamesPlayed(RecordMode mode) const {
    return ReadCount(PlayedKey(mode), kMaxCount);
}

int Records::GamesWon(RecordMode mode) const {
    const auto key = WonKey(mode);
    return key ? ReadCount(*key, kMaxCount) : 0;
}

void Records::CountGame(RecordMode mode, bool won) {
    const auto add = [this](std::string_view key) {
        const int count = ReadCount(key, kMaxCount);
        // At the largest int the count stays where it is instead of overflowing.
        prefs_.SetInt(key, count < kMaxCount ? count + 1 : count);
    };
    add(PlayedKey(mode));
    if (const auto key = WonKey(mode); key && won) {
        add(*key);
    }
}

std::set<int> Records::ClearedStages() const {
    const std::optional<std::string> text = ReadText(KEY_STAGES_CLEARED);
    if (!text) {
        return {};
    }
    std::set<int> stages;
    for (const std::string_view part : Split(*text, ',')) {
        const std::optional<int> stage = Number(part, MaxStages - 1);
        // Each stage must exceed the last one read, so "0,1,5" passes while "1,1" and "5,1" void
        // the whole list.
        if (!stage || (!stages.empty() && *stage <= *stages.rbegin())) {
            Damaged(KEY_STAGES_CLEARED, "is not a rising list of stages");
            return {};
        }
        stages.insert(*stage);
    }
    return stages;
}

void Records::AddClearedStage(int stage) {
    // ClearedStages would refuse the whole list for one such entry, so it must not be written.
    if (stage < 0 || stage >= MaxStages) {
        return;
    }
    std::set<int> stages = ClearedStages();
    if (!stages.insert(stage).second && prefs_.HasKey(KEY_STAGES_CLEARED)) {
        return;
    }
    // The set iterates in ascending order, which is the order the reader demands.
    prefs_.SetString(KEY_STAGES_CLEARED, Join(std::vector<int>(stages.begin(), stages.end()),
                                              [](int s) { return std::to_string(s); }));
}

std::vector<EndlessRecord> Records::BestEndlessScores() const {
    const std::optional<std::string> text = ReadText(KEY_ENDLESS_BEST);
    if (!text) {
        return {};
    }
    std::vector<EndlessRecord> best;
    const auto parts = Split(*text, ',');
    if (parts.size() > static_cast<std::size_t>(MaxEndlessScores)) {
        Damaged(KEY_ENDLESS_BEST, "holds more than five scores");
        return {};
    }
    for (const std::string_view part : parts) {
        const std::size_t at = part.find('@');
        const auto score =
            at == std::string_view::npos ? std::nullopt : Number(part.substr(0, at), kMaxScore);
        const auto date =
            at == std::string_view::npos ? std::nullopt : CalendarDate::Parse(part.substr(at + 1));
        // Equal neighbours pass; only a score above the one before it breaks the order.
        if (!score || !date || (!best.empty() && *score > best.back().score)) {
            Damaged(KEY_ENDLESS_BEST, "is not a list of scores with their dates, best first");
            return {};
        }
        best.push_back({*score, *date});
    }
    return best;
}

bool Records::AddEndlessScore(int score, CalendarDate date) {
    if (score < 0 || score > kMaxScore || !date.IsValid()) {
        return false;
    }
    std::vector<EndlessRecord> best = BestEndlessScores();
    // An equal score keeps the earlier one ahead.
    const auto at = std::find_if(best.begin(), best.end(),
                                 [score](const EndlessRecord& r) { return r.score < score; });
    // No lower score was found, so the new one would go last, and a full list has no room for it.
    if (at == best.end() && best.size() >= static_cast<std::size_t>(MaxEndlessScores)) {
        return false;
    }
    best.insert(at, {score, date});
    // With 500, 400, 400, 300, 100 stored, a new 400 goes in before the 300 and the 100 falls off
    // the end.
    best.resize(std::min(best.size(), static_cast<std::size_t>(MaxEndlessScores)));
    prefs_.SetString(KEY_ENDLESS_BEST, Join(best, [](const EndlessRecord& r) {
                         return std::to_string(r.score) + "@" + r.date.ToText();
                     }));
    return true;
}

int Records::BestDrop() const {
    return ReadCount(KEY_BEST_DROP, kMostDropPoints);
}

bool Records::AddDrop(int points) {
    // With nothing stored the best is 0, so a drop of 0 points is no record. One above the bound
    // would read back as damaged.
    if (points <= BestDrop() || points > kMostDropPoints) {
        return false;
    }
    prefs_.SetInt(KEY_BEST_DROP, points);
    return true;
}

std::set<CalendarDate> Records::DailyCleared() const {
    const std::optional<std::string> text = ReadText(KEY_DAILY_CLEARED);
    if (!text) {
        return {};
    }
    const auto parts = Split(*text, ',');
    if (parts.size() > static_cast<std::size_t>(MaxClearedRuns)) {
        Damaged(KEY_DAILY_CLEARED, "holds too many runs of days");
        return {};
    }
    std::set<CalendarDate> days;
    std::optional<int> lastDay;
    for (const std::string_view part : parts) {
        const std::size_t at = part.find('+');
        const auto first =
            at == std::string_view::npos ? std::nullopt : CalendarDate::Parse(part.substr(0, at));
        const auto length =
            at == std::string_view::npos ? std::nullopt : Number(part.substr(at + 1), kMaxRun);
        // Runs rise and never touch: two runs a day apart would be one.
        if (!first || !length || *length == 0 || (lastDay && first->DayNumber() <= *lastDay + 1) ||
            !first->AddDays(*length - 1).IsValid()) {
            Damaged(KEY_DAILY_CLEARED, "is not a rising list of runs of days");
            return {};
        }
        for (int d = 0; d < *length; ++d) {
            days.insert(first->AddDays(d));
        }
        // A run of 3 from day 100 ends on day 102, so the next may start on day 104 at the
        // earliest.
        lastDay = first->DayNumber() + *length - 1;
    }
    return days;
}

std::vector<DailyRecord> Records::DailyDays() const {
    const std::optional<std::string> text = ReadText(KEY_DAILY_DAYS);
    if (!text) {
        return {};
    }
    const auto parts = Split(*text, ',');
    if (parts.size() > static_cast<std::size_t>(MaxDailyDays)) {
        Damaged(KEY_DAILY_DAYS, "holds too many days");
        return {};
    }
    std::vector<DailyRecord> days;
    for (const std::string_view part : parts) {
        const auto fields = Split(part, ':');
        // The field count is tested before each access, because a malformed part may have fewer
        // than three.
        const auto date = fields.size() == 3 ? CalendarDate::Parse(fields[0]) : std::nullopt;
        const auto best = fields.size() == 3 ? Number(fields[1], kMaxScore) : std::nullopt;
        const bool flag = fields.size() == 3 && (fields[2] == "0" || fields[2] == "1");
        // Dates must strictly rise, so no day appears twice and the last entry is the latest day.
        if (!date || !best || !flag || (!days.empty() && !(days.back().date < *date))) {
            Damaged(KEY_DAILY_DAYS, "is not a rising list of days with their scores");
            return {};
        }
        days.push_back({*date, *best, fields[2] == "1"});
    }
    return days;
}

std::optional<DailyRecord> Records::DailyDay(CalendarDate date) const {
    for (const DailyRecord& day : DailyDays()) {
        if (day.date == date) {
            return day;
        }
    }
    return std::nullopt;
}

DailyStreak Records::Streak(CalendarDate today) const {
    DailyStreak streak = StreakOf(DailyCleared(), today);
    // The stored best may exceed what the remaining runs show; if it is damaged it reads as 0 and
    // the counted best stands.
    streak.best = std::max(streak.best, ReadCount(KEY_DAILY_BEST_STREAK, kMaxCount));
    return streak;
}

bool Records::AddDailyGame(CalendarDate date, int score, bool cleared) {
    if (!date.IsValid() || score < 0) {
        return false;
    }
    std::vector<DailyRecord> days = DailyDays();
    std::set<CalendarDate> clearedDays = DailyCleared();
    // Joins both lists, since the day list is cut to 62 entries while the cleared runs can reach
    // further back.
    std::set<CalendarDate> played = clearedDays;
    for (const DailyRecord& day : days) {
        played.insert(day.date);
    }
    if (!MayCredit(played, date)) {
        return false;
    }
    // A higher score would make DailyDays refuse the whole list at the next read.
    score = std::min(score, kMaxScore);
    if (days.empty() || days.back().date != date) {
        days.push_back({date, score, cleared});
    } else {
        // A second game on the same day can only improve the entry: 120 not cleared, then 90
        // cleared, leaves 120 cleared.
        days.back().best = std::max(days.back().best, score);
        days.back().cleared = days.back().cleared || cleared;
    }
    while (days.size() > static_cast<std::size_t>(MaxDailyDays)) {
        days.erase(days.begin());
    }
    prefs_.SetString(KEY_DAILY_DAYS, Join(days, [](const DailyRecord& d) {
                         return d.date.ToText() + ":" + std::to_string(d.best) + ":" +
                                (d.cleared ? "1" : "0");
                     }));
    // A day already cleared changes neither runs nor streak, and the day list is written by now.
    if (!cleared || clearedDays.contains(date)) {
        return true;
    }
    clearedDays.insert(date);
    std::vector<Run> runs;
    for (const CalendarDate& day : clearedDays) {
        const int number = day.DayNumber();
        // Days 10, 11 and 13 become the runs 10 to 11 and 13 to 13, stored with lengths 2 and 1.
        if (!runs.empty() && runs.back().last + 1 == number) {
            runs.back().last = number;
        } else {
            runs.push_back({number, number});
        }
    }
    if (runs.size() > static_cast<std::size_t>(MaxClearedRuns)) {
        // The runs are in ascending order, so the oldest go and the newest 400 stay.
        runs.erase(runs.begin(), runs.end() - MaxClearedRuns);
    }
    prefs_.SetString(KEY_DAILY_CLEARED, Join(runs, [](const Run& r) {
                         return CalendarDate::FromDayNumber(r.first).ToText() + "+" +
                                std::to_string(r.last - r.first + 1);
                     }));
    // Has to follow the write above, because Streak reads the cleared days back from the store.
    const DailyStreak streak = Streak(date);
    if (streak.best > ReadCount(KEY_DAILY_BEST_STREAK, kMaxCount)) {
        prefs_.SetInt(KEY_DAILY_BEST_STREAK, streak.best);
    }
    return true;
}

}  // namespace game
