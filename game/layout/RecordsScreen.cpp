/*
 * Builds a hidden screen out of panels and text labels, and gives a view component references to
 * the labels whose words change. Fixed words, such as the title and the column heads, are
 * translated and set here once; the labels for numbers and dates start empty. The title, both
 * panels and the back button's row are created at their upright places and registered with the
 * layout, which moves them when it applies the screen's shape. The back button's press goes to the
 * menu, which also receives the view.
 */
#include "game/layout/RecordsScreen.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/flow/MenuUIManager.hpp"
#include "game/flow/RecordsView.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/MenuLayout.hpp"
#include "game/layout/PlacementRules.hpp"
#include "game/layout/ShapeLayout.hpp"
#include "game/layout/UiKit.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"

namespace game {
namespace {

using engine::Color;
using engine::ObjectHandle;

constexpr Color kTitle{1.0F, 0.86F, 0.42F, 1.0F};
constexpr Color kHead{1.0F, 1.0F, 1.0F, 0.7F};
constexpr Color kPanel{0.14F, 0.16F, 0.27F, 1.0F};
// The demonstration keeps playing under the menu: the cover hides it (a see-through one left
// its moving pieces in sight).
constexpr Color kCover = ui::Night(1.0F);
// Three times the upright canvas each way. The cover is not registered with the layout, so this
// one size has to serve both shapes.
constexpr engine::Vec2 kCoverSize{BoardLayout::kCanvasSize.x * 3.0F,
                                  BoardLayout::kCanvasSize.y * 3.0F};

// Upright the title, the summary and the endless scores stand over each other above the back
// button; sideways the summary stands under the title on the left, the scores over the back
// button in the column on the right, where the menu keeps its buttons.
constexpr Shaped kTitlePlace{{0.0F, 850.0F, 0.0F}, {-500.0F, 465.0F, 0.0F}};
// Upright the panel spans 750 down to 30, below a title box that ends at 785; sideways it spans
// 370 down to -350, below a title box that ends at 400.
constexpr Shaped kSummaryPlace{{0.0F, 390.0F, 0.0F}, {-500.0F, 10.0F, 0.0F}};
// Upright this panel starts at -50, 80 below the summary, and ends at -590. Sideways the panels,
// each 1000 wide and centred at -500 and 500, meet at x = 0, so neither can grow wider without
// moving.
constexpr Shaped kEndlessPlace{{0.0F, -320.0F, 0.0F}, {500.0F, 190.0F, 0.0F}};
constexpr engine::Vec2 kSummarySize{1000.0F, 720.0F};
constexpr engine::Vec2 kEndlessSize{1000.0F, 540.0F};
// The height is the mode buttons' own because this button takes their row's place and banner gap.
constexpr engine::Vec2 kBackSize{560.0F, MenuLayout::kModeButtonSize.y};

constexpr float kFont = 52.0F;
constexpr float kHeadFont = 44.0F;
// The pitches of 80 below leave 10 units between boxes of this height.
constexpr float kRowHeight = 70.0F;
// Every row starts at the panel's left margin; the endless dates end at its right one.
constexpr float kMargin = 420.0F;
// The games table's columns, the mode, played and won; a number's column holds the largest
// count, ten digits, at the rows' size.
constexpr float kModeWidth = 260.0F;
// The columns' boxes lie 10 units apart: the mode from -420 to -160, played from -150 to 130, won
// from 140 to 420, the right margin. Widening one means moving its neighbours.
constexpr float kPlayedX = -10.0F;
constexpr float kWonX = 280.0F;
constexpr float kNumberWidth = 280.0F;
constexpr float kTableHeadY = 290.0F;
constexpr float kTablePitch = 80.0F;
// The table's rows fall at 210, 130 and 50. The counts go on from -60 to -300, where the last box
// ends at -335, inside the panel's lower edge at -360.
constexpr float kCountsY = -60.0F;
constexpr float kCountsPitch = 80.0F;
// The fifth place lies at 210 - 400 = -190 and its box ends at -225, above the panel's lower edge
// at -270. A sixth would end at -305, below it.
constexpr float kEndlessHeadY = 210.0F;
constexpr float kEndlessPitch = 80.0F;
constexpr float kPlaceWidth = 480.0F;
constexpr float kDateWidth = 380.0F;

// x and y give the centre of the box whatever the alignment, so a caller that wants an edge on a
// margin works in half the width itself.
engine::Text& Line(engine::World& world, std::string name, ObjectHandle parent, float x, float y,
                   float width, std::string text, engine::Text::Align align,
                   Color color = {1.0F, 1.0F, 1.0F, 1.0F}, float font = kFont) {
    engine::Text& label = ui::MakeText(world, std::move(name), parent, {x, y, 0.0F},
                                       {width, kRowHeight}, std::move(text), font, color);
    label.alignment = align;
    return label;
}

// Turns the left margin into a centre: a width of 260 gives x = -420 + 130 = -290, so the box
// starts at -420.
engine::Text& Left(engine::World& world, std::string name, ObjectHandle parent, float y,
                   float width, std::string text = {}) {
    return Line(world, std::move(name), parent, -kMargin + width * 0.5F, y, width, std::move(text),
                engine::Text::Align::Left);
}

// Returns a reference for the view to keep. The label is centred on its column's x, as the head
// above it is.
engine::Ref<engine::Text> Number(engine::World& world, std::string name, ObjectHandle parent,
                                 float x, float y) {
    return Line(world, std::move(name), parent, x, y, kNumberWidth, "", engine::Text::Align::Center)
        .RefAs<engine::Text>();
}

// The games table and the records one number tells.
void BuildSummary(engine::World& world, ObjectHandle panel, RecordsView& view) {
    constexpr engine::Text::Align kCentre = engine::Text::Align::Center;
    Line(world, "RecordsPlayedHeadText", panel, kPlayedX, kTableHeadY, kNumberWidth,
         Tr(world.GetEngine())(texts::kPlayed), kCentre, kHead, kHeadFont);
    Line(world, "RecordsWonHeadText", panel, kWonX, kTableHeadY, kNumberWidth,
         Tr(world.GetEngine())(texts::kWon), kCentre, kHead, kHeadFont);
    // The row index ties both lists to view.played and view.won: 0 is the stage mode, 1 the
    // endless one, 2 the daily. They must keep one order.
    constexpr std::array<texts::Message, RecordsView::kModes> kModes = {
        texts::kStageMode, texts::kEndlessMode, texts::kDaily};
    constexpr std::array<const char*, RecordsView::kModes> kNames = {"Stage", "Endless", "Daily"};
    for (std::size_t row = 0; row < kModes.size(); ++row) {
        // The + 1 leaves the first line to the heads, so row 0 lies at 290 - 80 = 210.
        const float y = kTableHeadY - kTablePitch * static_cast<float>(row + 1);
        const std::string name = std::string("Records") + kNames[row];
        Left(world, name + "Text", panel, y, kModeWidth, Tr(world.GetEngine())(kModes[row]));
        view.played[row] = Number(world, name + "PlayedText", panel, kPlayedX, y);
        view.won[row] = Number(world, name + "WonText", panel, kWonX, y);
    }
    const float width = kMargin * 2.0F;
    // An empty label from margin to margin, 840 wide; the index picks its line, so 2 gives -60 -
    // 160 = -220.
    const auto count = [&](const char* name, int index) {
        return Left(world, name, panel, kCountsY - kCountsPitch * static_cast<float>(index), width)
            .RefAs<engine::Text>();
    };
    view.stagesCleared = count("RecordsStagesClearedText", 0);
    view.bestDrop = count("RecordsBestDropText", 1);
    view.streak = count("RecordsStreakText", 2);
    view.bestStreak = count("RecordsBestStreakText", 3);
}

void BuildEndless(engine::World& world, ObjectHandle panel, RecordsView& view) {
    Line(world, "RecordsEndlessHeadText", panel, 0.0F, kEndlessHeadY, kMargin * 2.0F,
         Tr(world.GetEngine())(texts::kBestEndlessScores), engine::Text::Align::Center, kTitle);
    // The view's array decides how many places are built. Names count from 1 and the array from 0,
    // so endlessScores[0] is the label RecordsEndless1ScoreText.
    for (std::size_t place = 0; place < view.endlessScores.size(); ++place) {
        const float y = kEndlessHeadY - kEndlessPitch * static_cast<float>(place + 1);
        const std::string name = "RecordsEndless" + std::to_string(place + 1);
        view.endlessScores[place] =
            Left(world, name + "ScoreText", panel, y, kPlaceWidth).RefAs<engine::Text>();
        // The centre is 420 - 190 = 230, which puts the box's right edge on the margin.
        view.endlessDates[place] =
            Line(world, name + "DateText", panel, kMargin - kDateWidth * 0.5F, y, kDateWidth, "",
                 engine::Text::Align::Right)
                .RefAs<engine::Text>();
    }
}

// The panel starts upright even on a sideways screen: Place only records the entry, and the move
// comes when the layout next applies.
ObjectHandle Panel(engine::World& world, const char* name, ObjectHandle screen, Shaped place,
                   engine::Vec2 size, ShapeLayout& layout) {
    const ObjectHandle panel =
        ui::MakePicture(world, name, screen, place.upright, size, kPanel, "UI/Panel").Handle();
    layout.Place(panel, place);
    return panel;
}

// The back button in a row of its own that rises above the banner as the mode buttons' does.
void BuildBack(engine::World& world, ObjectHandle screen, engine::Canvas& canvas,
               MenuUIManager& menu, ShapeLayout& layout) {
    engine::GameObject& row = ui::MakeNode(world, "RecordsBackRow", screen,
                                           MenuLayout::kModeButtonRow, {kBackSize.x, 0.0F});
    auto& clearance = row.AddComponent<BannerClearance>();
    clearance.canvas = canvas.RefAs<engine::Canvas>();
    clearance.designPosition = MenuLayout::kModeButtonRow;
    // The row node itself has no height, so the clearance is told how far the button reaches below
    // the row's centre.
    clearance.bottomExtent = kBackSize.y * 0.5F;
    clearance.gap = MenuLayout::kBannerGap;
    // Since the row carries a clearance, the layout writes this place into designPosition and
    // leaves the node's position to the clearance. Without that component the layout would set the
    // row's position directly, with no lift for the banner.
    layout.Place(row.Handle(), {MenuLayout::kModeButtonRow, MenuLayout::kSidewaysModeButtonRow});
    // The handler looks the menu up at each press and does nothing once it is gone.
    const engine::Ref<MenuUIManager> handlers = menu.RefAs<MenuUIManager>();
    // Escape and a controller's B press it.
    ui::MakeButton(
        world, "RecordsBackButton", row.Handle(), {}, kBackSize, ui::kSecondary,
        Tr(world.GetEngine())(texts::kBack), 64.0F,
        [handlers] {
            if (MenuUIManager* target = handlers.Get()) {
                target->OnClickToHomeButton();
            }
        },
        "UI/Button")
        .GetComponent<engine::Button>()
        ->backsOut = true;
}

}  // namespace

ObjectHandle BuildRecordsScreen(engine::World& world, engine::Canvas& canvas, MenuUIManager& menu,
                                ShapeLayout& layout) {
    engine::GameObject& screen = ui::MakeNode(world, "RecordsScreen", canvas.Object().Handle(), {},
                                              BoardLayout::kCanvasSize);
    ui::MakeImage(world, "RecordsCover", screen.Handle(), {}, kCoverSize, kCover);
    auto& view = screen.AddComponent<RecordsView>();
    // The menu gets its reference while the view is still empty. The summary and endless builders
    // below fill the same component, so its labels are set by the time this function returns.
    menu.recordsView = view.RefAs<RecordsView>();

    engine::Text& title =
        ui::MakeText(world, "RecordsTitleText", screen.Handle(), kTitlePlace.upright,
                     {800.0F, 130.0F}, Tr(world.GetEngine())(texts::kRecords), 104.0F, kTitle);
    layout.Place(title.Handle(), kTitlePlace);
    BuildSummary(
        world, Panel(world, "RecordsSummary", screen.Handle(), kSummaryPlace, kSummarySize, layout),
        view);
    BuildEndless(
        world, Panel(world, "RecordsEndless", screen.Handle(), kEndlessPlace, kEndlessSize, layout),
        view);
    BuildBack(world, screen.Handle(), canvas, menu, layout);
    // The layout reaches its nodes by handle and does not ask whether they are active, so the
    // screen keeps to the shape while hidden.
    screen.SetActive(false);
    return screen.Handle();
}

}  // namespace game
