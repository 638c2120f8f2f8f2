// The month of daily puzzles over the daily result: the days played and cleared on a calendar
// page, each marked by a symbol as well as its colour, today outlined, the streak and the best
// streak under it. Earlier and Later turn the page within the months the records reach; Back (or
// the back key) returns to the result, which the page hides while it shows. Each page shown is
// said for a screen reader too.
#pragma once

#include <array>
#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/rules/MonthGrid.hpp"

namespace game {

class MonthView : public engine::ComponentOf<MonthView> {
public:
    // One place of the page: a tinted square with the day's number and its mark.
    struct Place {
        engine::Ref<engine::Image> square;
        engine::Ref<engine::Text> number;
        engine::Ref<engine::Image> mark;

        static constexpr auto references =
            std::make_tuple(&Place::square, &Place::number, &Place::mark);
    };

    // Where the places lie on the page, in canvas units from its centre.
    static constexpr engine::Vec2 kPlaceSize{116.0F, 72.0F};
    static constexpr engine::Vec2 kPlacePitch{124.0F, 80.0F};
    static constexpr float kFirstRowY = 278.0F;
    static constexpr engine::Vec3 PlacePosition(int row, int column) {
        return {(static_cast<float>(column) - 3.0F) * kPlacePitch.x,
                kFirstRowY - static_cast<float>(row) * kPlacePitch.y, 0.0F};
    }

    // Set in the scene.
    engine::ObjectHandle page;
    // What the page hides while it shows: the result's own title, texts and buttons.
    std::vector<engine::ObjectHandle> result;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> streak;
    std::array<Place, MonthGrid::Columns * MonthGrid::MaxRows> places;
    engine::ObjectHandle todayFrame;
    engine::ObjectHandle earlierButton;
    engine::ObjectHandle laterButton;
    engine::SpriteRef clearedMark;
    engine::SpriteRef playedMark;
    engine::Color clearedColour;
    engine::Color playedColour;

    // Shows today's month.
    void Open();
    // Back to the result.
    void Close();
    void Step(int months);
    bool Shown() const;
    YearMonth ShownMonth() const { return shown_; }

private:
    void Fill();

    YearMonth shown_;
    YearMonth earliest_;
    YearMonth latest_;

public:
    static constexpr auto references =
        std::make_tuple(&MonthView::page, &MonthView::result, &MonthView::title, &MonthView::streak,
                        &MonthView::places, &MonthView::todayFrame, &MonthView::earlierButton,
                        &MonthView::laterButton);
};

}  // namespace game
