/*
 * Shows one calendar month of daily results at a time and lets the player turn through the months.
 * Open fixes the range of months from the records, hides the result and shows the page; Step moves
 * within that range, and Close undoes the swap. Both do nothing unless the page is showing, so
 * Open has to come first. Open and Step end in Fill, which reads the records afresh and redraws
 * every part from the month held in shown_.
 */
#include "game/flow/MonthView.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "game/save/Records.hpp"
#include "game/shared/DailyToday.hpp"
#include "game/shared/Phrases.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"

namespace game {
namespace {

// A handle that resolves to no object is skipped, so callers needn't check theirs.
void SetActive(const engine::ObjectHandle& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

constexpr engine::Color WithAlpha(engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

constexpr engine::Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};

}  // namespace

// The page object's own active flag is the only record of being open; a missing page counts as
// closed.
bool MonthView::Shown() const {
    const engine::GameObject* shownPage = page.Get();
    return shownPage != nullptr && shownPage->ActiveSelf();
}

void MonthView::Open() {
    const CalendarDate today = TodaysDate();
    latest_ = YearMonth::Of(today);
    // Starting at the latest month and only ever lowered by std::min, this can't pass latest_,
    // which the clamp in Step relies on.
    earliest_ = latest_;
    // Turned back no further than the first month the records hold a day of.
    const Records records(GetEngine().Prefs());
    const std::set<CalendarDate> cleared = records.DailyCleared();
    if (!cleared.empty()) {
        // The set is sorted, so its first day is enough; the daily records below are each compared
        // instead.
        earliest_ = std::min(earliest_, YearMonth::Of(*cleared.begin()));
    }
    for (const DailyRecord& day : records.DailyDays()) {
        earliest_ = std::min(earliest_, YearMonth::Of(day.date));
    }
    shown_ = latest_;
    for (const engine::ObjectHandle& part : result) {
        SetActive(part, false);
    }
    SetActive(page, true);
    Fill();
}

void MonthView::Close() {
    // Without this check, a call while the page is closed would switch the result's parts on.
    if (!Shown()) {
        return;
    }
    SetActive(page, false);
    for (const engine::ObjectHandle& part : result) {
        SetActive(part, true);
    }
}

void MonthView::Step(int months) {
    if (!Shown()) {
        return;
    }
    // With a range of February to May, Step(-5) from May reaches December and is held at February.
    shown_ = std::clamp(shown_.Plus(months), earliest_, latest_);
    Fill();
}

void MonthView::Fill() {
    const CalendarDate today = TodaysDate();
    const Records records(GetEngine().Prefs());
    const std::set<CalendarDate> cleared = records.DailyCleared();
    std::set<CalendarDate> played;
    // A day counts as cleared if either source says so: the cleared set or its own daily record.
    std::set<CalendarDate> clearedDays = cleared;
    for (const DailyRecord& day : records.DailyDays()) {
        played.insert(day.date);
        if (day.cleared) {
            clearedDays.insert(day.date);
        }
    }
    const MonthGrid grid = MakeMonthGrid(shown_, today, played, clearedDays);
    if (engine::Text* text = title.Get()) {
        text->text = MonthTitle(Tr(GetEngine()), shown_.year, shown_.month);
    }
    const DailyStreak days = records.Streak(today);
    if (engine::Text* text = streak.Get()) {
        text->text = MonthStreak(Tr(GetEngine()), days.current, days.best);
    }
    std::vector<int> clearedOn;
    std::vector<int> playedOnly;
    // Cleared is tested first, so a day that is both cleared and played is announced once, as
    // cleared.
    for (const MonthDay& day : grid.places) {
        if (day.cleared) {
            clearedOn.push_back(day.day);
        } else if (day.played) {
            playedOnly.push_back(day.day);
        }
    }
    GetEngine().GetPlatform().Announce(AnnounceMonth(Tr(GetEngine()), shown_.year, shown_.month,
                                                     days.current, days.best, clearedOn,
                                                     playedOnly));
    // Hidden first, since only a page containing today shows it again; otherwise it would stay on
    // after turning to another month.
    SetActive(todayFrame, false);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const MonthDay& day = grid.places[i];
        const Place& place = places[i];
        engine::Image* square = place.square.Get();
        if (square == nullptr) {
            continue;
        }
        // Day 0 marks a place outside the month, whose square is hidden.
        const bool inMonth = day.day != 0;
        square->Object().SetActive(inMonth);
        if (!inMonth) {
            continue;
        }
        // The first match wins: cleared, then played, then future, then a plain past day or today.
        square->color = day.cleared  ? WithAlpha(clearedColour, 0.3F)
                        : day.played ? WithAlpha(playedColour, 0.3F)
                        : day.future ? WithAlpha(kWhite, 0.03F)
                                     : WithAlpha(kWhite, 0.08F);
        if (engine::Text* number = place.number.Get()) {
            number->text = std::to_string(day.day);
            number->color = WithAlpha(kWhite, day.future ? 0.45F : 1.0F);
        }
        if (engine::Image* mark = place.mark.Get()) {
            mark->Object().SetActive(day.played);
            mark->sprite = day.cleared ? clearedMark : playedMark;
            mark->color = day.cleared ? clearedColour : playedColour;
        }
        if (engine::GameObject* frame = todayFrame.Get(); frame != nullptr && day.today) {
            const int index = static_cast<int>(i);
            // The place's index gives row and column: row 1, column 3 lies at x 0, y 278 - 80 =
            // 198.
            frame->SetLocalPosition(
                PlacePosition(index / MonthGrid::Columns, index % MonthGrid::Columns));
            frame->SetActive(true);
        }
    }
    // Each button shows only while there is a month to turn to; with a single month both are
    // hidden.
    SetActive(earlierButton, earliest_ < shown_);
    SetActive(laterButton, shown_ < latest_);
}

}  // namespace game
