// The "Game" scene: the board, the state screens with the result layouts, the game's own
// interface, the loading indicator, and the controllers wired to all of it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/SocialSdkManager.hpp"
#include "game/flow/AwareSequenceBehaviour.hpp"
#include "game/flow/CountDownSequenceBehaviour.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/flow/GameUIManager.hpp"
#include "game/flow/MonthView.hpp"
#include "game/flow/PlaySequenceBehaviour.hpp"
#include "game/flow/ResultSequenceBehaviour.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/GameScenes.hpp"
#include "game/layout/PlacementRules.hpp"
#include "game/layout/ShapeLayout.hpp"
#include "game/layout/SoundButtonLayout.hpp"
#include "game/layout/UiKit.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/Translator.hpp"

namespace game {
namespace {

using engine::Color;
using engine::ObjectHandle;
using ui::kPrimary;
using ui::kSecondary;

constexpr Color kPanel = ui::Night(0.92F);
constexpr Color kDim{0.0F, 0.0F, 0.0F, 0.6F};
constexpr Color kBarFrame{0.2F, 0.2F, 0.25F, 1.0F};
constexpr Color kBar{0.45F, 0.85F, 0.55F, 1.0F};
constexpr Color kShuffle{0.34F, 0.71F, 0.91F, 1.0F};

// White art, tinted by each control's colour.
constexpr std::string_view kWideButtonPicture = "UI/ButtonWide";
constexpr std::string_view kLowButtonPicture = "UI/ButtonLow";

// Above the field; sideways, at the top of the column beside it.
constexpr Shaped kPlayMenuButtonPlace{{-420.0F, 890.0F, 0.0F}, {150.0F, 455.0F, 0.0F}};
// Upright the button spans -520 to -320 across and reaches 956 in height, just inside the canvas
// edges at -540 and 960. Sideways its top is at 521 of 540, so a larger size needs new places too.
constexpr engine::Vec2 kPlayMenuButtonSize{200.0F, 132.0F};
// Opposite the menu control.
constexpr Shaped kPlaySoundButtonPlace{{400.0F, 890.0F, 0.0F}, {850.0F, 455.0F, 0.0F}};

// The order is a contract: BuildGameScene picks the play and result screens out of the array made
// from these names by casting GAME_SEQUENCE values to indexes, and GameManager receives the array
// in the same order.
constexpr std::array<const char*, 5> kScreenNames = {
    "AwareScreen", "LoadingScreen", "CountDownScreen", "PlayScreen", "ResultScreen"};

// Binds a tap on the object (which must be a labelled box or image) to a handler of the buttons.
engine::Button& Bind(engine::GameObject& object, const engine::Ref<GameUIManager>& buttons,
                     void (GameUIManager::*handler)()) {
    // The closure holds a reference and resolves it at the tap, so a tap after the manager has
    // gone does nothing instead of calling through a dangling pointer.
    return object.AddComponent<engine::Button>([buttons, handler] {
        if (GameUIManager* target = buttons.Get()) {
            (target->*handler)();
        }
    });
}

// Carries what BuildResults made to the code that wires it, since the handlers do not exist yet
// when the panel is built. The retry list ends up with three controls (stage, daily, endless) and
// the menu list with two (stage, endless), which BuildGameScene binds in loops.
struct ResultTexts {
    engine::Ref<engine::Text> result;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> titleMark;
    engine::Ref<engine::Text> button;
    engine::Ref<engine::Image> buttonImage;
    ObjectHandle stage;
    ObjectHandle endless;
    std::vector<ObjectHandle> retry;
    std::vector<ObjectHandle> toMenu;
    // The stage result's wide retry, and the daily result's retry, share and month that
    // replace it.
    ObjectHandle stageRetry;
    // Parent of the three daily buttons, so that one switch shows or hides the row.
    ObjectHandle dailyButtons;
    ObjectHandle share;
    engine::Ref<engine::Text> shareText;
    ObjectHandle month;
    // Common parent of both result layouts, the result text and the month page; moving it moves
    // them together when the screen changes shape.
    ObjectHandle panel;
};

// The result panel lies over the field, a margin wider so that its rounded corners cover the
// corner cells: the tray and the texts above the field stay clear of it.
constexpr float kResultPanelExtent = BoardLayout::kCellSize * 6.0F + 60.0F;
// The extent is 150 * 6 + 60 = 960, so the panel reaches 30 units past the field on each side.
// Upright its lower edge is at 100 - 480 = -380, still 30 above the tray's slots, whose top is at
// -410.
constexpr engine::Vec2 kResultPanelSize{kResultPanelExtent, kResultPanelExtent};
constexpr engine::Vec3 kResultTitlePosition{0.0F, 330.0F, 0.0F};
// Left of the title, clear of its longest word.
constexpr engine::Vec3 kResultTitleMarkPosition{-320.0F, 330.0F, 0.0F};
constexpr engine::Vec2 kResultTitleMarkSize{120.0F, 120.0F};
// A failure is cool where a clear is warm.
constexpr Color kFailColour{0.55F, 0.62F, 0.95F, 1.0F};
// Heights are measured from the panel's centre. The retry spans -280 to -130 and the menu button
// -446 to -314, leaving 34 units between them and 34 below to the panel's edge at -480.
constexpr engine::Vec3 kResultRetryPosition{0.0F, -205.0F, 0.0F};
constexpr engine::Vec3 kResultMenuPosition{0.0F, -380.0F, 0.0F};
constexpr engine::Vec2 kResultMenuSize{560.0F, 132.0F};
// The daily result's retry, share and month, side by side where the wide retry lies.
constexpr engine::Vec2 kResultRowSize{270.0F, 150.0F};
// With buttons 270 wide this leaves gaps of 40, and the outer edges fall at 310 + 135 = 445,
// inside the panel's half width of 480.
constexpr float kResultRowPitch = 310.0F;

// Both result layouts share the panel and the result text; each has its retry and its
// back-to-menu control, which the in-game button handlers take over.
ResultTexts BuildResults(engine::World& world, ObjectHandle screen) {
    // Builds both layouts at once, stage visible and endless hidden, and binds no taps. The caller
    // does that from the returned handles once GameUIManager and MonthView exist.
    ResultTexts texts;
    // The tray the game ended with stays in sight, shaded so that it reads as over; it takes no
    // taps, as nothing is played there while the result is up.
    constexpr float kShadeMargin = 20.0F;
    // Three slots of 300 at a pitch of 340 are 980 across; the margin on both sides makes the
    // shade 1020 by 340. BuildGameScene later finds it by name to place it for a sideways screen.
    engine::Image& shade = ui::MakePicture(
        world, "TrayShade", screen, BoardLayout::kTrayCentre,
        {BoardLayout::kSlotPitch * 2.0F + BoardLayout::kSlotSize + kShadeMargin * 2.0F,
         BoardLayout::kSlotSize + kShadeMargin * 2.0F},
        kDim, "UI/Panel");
    shade.raycastTarget = false;
    const ObjectHandle panel =
        ui::MakePicture(world, "ResultPanel", screen, BoardLayout::kFieldCentre, kResultPanelSize,
                        kPanel, "UI/Panel")
            .Handle();
    // Hangs from the panel and not from either layout, so stage and endless results can share it.
    // For the same reason hiding the stage node does not hide it, and the month page has to be
    // given it separately.
    texts.result =
        ui::MakeText(world, "ResultText", panel, {0.0F, 70.0F, 0.0F}, {820.0F, 300.0F}, "", 64.0F)
            .RefAs<engine::Text>();

    engine::GameObject& stage = ui::MakeNode(world, "StageResult", panel, {}, kResultPanelSize);
    texts.title = ui::MakeText(world, "StageEndTitleText", stage.Handle(), kResultTitlePosition,
                               {820.0F, 140.0F}, "", 104.0F, kPrimary)
                      .RefAs<engine::Text>();
    // Starts with the clear picture and the warm colour; ResultSequenceBehaviour is later given
    // this image together with the pictures and colours for both a clear and a failure.
    texts.titleMark =
        ui::MakePicture(world, "StageEndTitleImage", stage.Handle(), kResultTitleMarkPosition,
                        kResultTitleMarkSize, kPrimary, "UI/ResultClear")
            .RefAs<engine::Image>();
    // Picture and label are made separately here, which gives a reference to each: both go to
    // ResultSequenceBehaviour, while the other retry buttons have a fixed caption and need only a
    // handle.
    engine::Image& retryImage =
        ui::MakePicture(world, "RetryButton", stage.Handle(), kResultRetryPosition,
                        {560.0F, 150.0F}, kPrimary, kWideButtonPicture);
    texts.buttonImage = retryImage.RefAs<engine::Image>();
    engine::GameObject& retry = retryImage.Object();
    texts.button =
        ui::MakeText(world, "StageEndButtonText", retry.Handle(), {}, {560.0F, 150.0F}, "", 72.0F)
            .RefAs<engine::Text>();
    texts.retry.push_back(retry.Handle());
    texts.stageRetry = retry.Handle();
    // Zero offset and the panel's own size mean the row's children use the same coordinates as the
    // wide retry, so both can take their height from kResultRetryPosition.
    engine::GameObject& daily =
        ui::MakeNode(world, "DailyResultButtons", stage.Handle(), {}, kResultPanelSize);
    // Three objects end up named "RetryButton", so a search by name could not tell them apart; the
    // list of handles is what reaches each one for binding.
    texts.retry.push_back(ui::MakeLabelledBox(world, "RetryButton", daily.Handle(),
                                              {-kResultRowPitch, kResultRetryPosition.y, 0.0F},
                                              kResultRowSize, kPrimary,
                                              Tr(world.GetEngine())(texts::kRetry), 64.0F,
                                              kWideButtonPicture)
                              .Handle());
    engine::GameObject& share = ui::MakeLabelledBox(
        world, "ShareButton", daily.Handle(), {0.0F, kResultRetryPosition.y, 0.0F}, kResultRowSize,
        kPrimary, Tr(world.GetEngine())(texts::kShare), 64.0F, kWideButtonPicture);
    texts.share = share.Handle();
    // The label is taken to be the box's first child. Were there no child, shareText would stay an
    // empty reference, and those who receive it must allow for that.
    if (!share.Children().empty()) {
        texts.shareText = share.Children().front()->GetRef<engine::Text>();
    }
    texts.month = ui::MakeLabelledBox(
                      world, "MonthButton", daily.Handle(),
                      {kResultRowPitch, kResultRetryPosition.y, 0.0F}, kResultRowSize, kSecondary,
                      Tr(world.GetEngine())(texts::kMonth), 64.0F, kWideButtonPicture)
                      .Handle();
    // The row lies across the wide retry at the same height, so the two are alternatives. The wide
    // one is the starting state, and ResultSequenceBehaviour gets handles to both.
    daily.SetActive(false);
    texts.dailyButtons = daily.Handle();
    texts.toMenu.push_back(ui::MakeLabelledBox(world, "ToMenuButton", stage.Handle(),
                                               kResultMenuPosition, kResultMenuSize, kSecondary,
                                               Tr(world.GetEngine())(texts::kMenu), 60.0F,
                                               kLowButtonPicture)
                               .Handle());
    texts.stage = stage.Handle();

    // Needs no references to its title or captions, as they are fixed at build time; only the
    // result text above the buttons changes, and that one belongs to the panel.
    engine::GameObject& endless = ui::MakeNode(world, "EndlessResult", panel, {}, kResultPanelSize);
    ui::MakeText(world, "EndlessTitleText", endless.Handle(), kResultTitlePosition,
                 {820.0F, 140.0F}, Tr(world.GetEngine())(texts::kGameOver), 96.0F, kPrimary);
    texts.retry.push_back(ui::MakeLabelledBox(world, "RetryButton", endless.Handle(),
                                              kResultRetryPosition, {560.0F, 150.0F}, kPrimary,
                                              Tr(world.GetEngine())(texts::kRetry), 72.0F,
                                              kWideButtonPicture)
                              .Handle());
    texts.toMenu.push_back(ui::MakeLabelledBox(world, "ToMenuButton", endless.Handle(),
                                               kResultMenuPosition, kResultMenuSize, kSecondary,
                                               Tr(world.GetEngine())(texts::kMenu), 60.0F,
                                               kLowButtonPicture)
                               .Handle());
    endless.SetActive(false);
    texts.endless = endless.Handle();
    texts.panel = panel;
    return texts;
}

// The month page lies on the result panel, in its place: title, weekdays, six weeks of places,
// the streak, what the marks mean, and a row of buttons along the bottom.
constexpr engine::Vec3 kMonthTitlePosition{0.0F, 405.0F, 0.0F};
constexpr float kWeekdayY = 338.0F;
constexpr float kMonthStreakY = -198.0F;
// The streak's box runs from -226 to -170 and the key's from -274 to -226, so they meet without
// overlapping. The buttons begin at -310, and moving a line by more than a little means moving its
// neighbours.
constexpr float kMonthKeyY = -250.0F;
// As low as the result's Menu button, which a banner beside a short column leaves clear.
constexpr float kMonthButtonY = -378.0F;
constexpr engine::Vec2 kMonthButtonSize{260.0F, 136.0F};
// Buttons 260 wide leave gaps of 40, and the row ends at 300 + 130 = 430 either side of the
// centre.
constexpr float kMonthButtonPitch = 300.0F;
constexpr engine::Vec2 kMonthMarkSize{36.0F, 36.0F};
constexpr Color kWeekdayColour{0.72F, 0.76F, 0.9F, 1.0F};

// Fills in the references of a MonthView that already exists elsewhere, and builds the page as a
// child of the result panel, so it follows the panel to its sideways place without an entry of its
// own in the layout.
void BuildMonthView(engine::World& world, const ResultTexts& results, MonthView& view) {
    // Darker than the result's panel: the field under it would cross the page's small texts.
    engine::GameObject& page = ui::MakePicture(world, "MonthView", results.panel, {},
                                               kResultPanelSize, ui::Night(0.9F), "UI/Panel")
                                   .Object();
    view.page = page.Handle();
    // What the page takes the place of: the stage layout and the shared result text. The page is
    // their sibling under the panel, so they can be hidden while it stays up.
    view.result = {results.stage, results.result.Object()};
    view.title = ui::MakeText(world, "MonthTitleText", page.Handle(), kMonthTitlePosition,
                              {820.0F, 100.0F}, "", 64.0F, kPrimary)
                     .RefAs<engine::Text>();
    // Only the x of the first row's places is used, which keeps each weekday over its column if
    // the grid's spacing changes.
    for (int column = 0; column < MonthGrid::Columns; ++column) {
        const engine::Vec3 at = MonthView::PlacePosition(0, column);
        ui::MakeText(world, "MonthWeekdayText" + std::to_string(column), page.Handle(),
                     {at.x, kWeekdayY, 0.0F}, {MonthView::kPlaceSize.x, 50.0F},
                     Tr(world.GetEngine())(texts::kWeekdays[static_cast<std::size_t>(column)]),
                     40.0F, kWeekdayColour);
    }
    // Loaded once, before the loop, and shared by the day squares, their marks and the key below.
    const engine::SpriteRef square = ui::LoadSprite(world, "UI/Panel");
    const engine::SpriteRef cleared = ui::LoadSprite(world, "UI/ResultClear");
    const engine::SpriteRef played = ui::LoadSprite(world, "UI/ResultFail");
    // The running index becomes a row and a column, left to right and then down: with seven
    // columns, index 9 is row 1, column 2. The same index numbers the object names and the entries
    // of view.places, so they stay in step.
    for (int index = 0; index < static_cast<int>(view.places.size()); ++index) {
        const std::string n = std::to_string(index);
        const engine::Vec3 at =
            MonthView::PlacePosition(index / MonthGrid::Columns, index % MonthGrid::Columns);
        MonthView::Place& place = view.places[static_cast<std::size_t>(index)];
        engine::Image& back = ui::MakeImage(world, "MonthDay" + n, page.Handle(), at,
                                            MonthView::kPlaceSize, {}, square);
        back.raycastTarget = false;
        place.square = back.RefAs<engine::Image>();
        // Number and mark share the square without touching: the number's box spans -55 to 15
        // across and the 36 unit mark, centred at 34, spans 16 to 52. Both are children of the
        // square and move with it.
        place.number = ui::MakeText(world, "MonthDayText" + n, back.Handle(), {-20.0F, 0.0F, 0.0F},
                                    {70.0F, 60.0F}, "", 42.0F)
                           .RefAs<engine::Text>();
        engine::Image& mark = ui::MakeImage(world, "MonthDayMark" + n, back.Handle(),
                                            {34.0F, 0.0F, 0.0F}, kMonthMarkSize, {}, cleared);
        mark.raycastTarget = false;
        place.mark = mark.RefAs<engine::Image>();
    }
    // Made after the days so that it is drawn over them, and 8 units larger than a place, so it
    // stands 4 units out on each side. It starts at the page's centre; the view holds its handle.
    engine::Image& frame = ui::MakePicture(world, "MonthTodayFrame", page.Handle(), {},
                                           MonthView::kPlaceSize + engine::Vec2{8.0F, 8.0F},
                                           {1.0F, 1.0F, 1.0F, 1.0F}, "Effect/DeleteFrame");
    frame.raycastTarget = false;
    view.todayFrame = frame.Handle();
    view.streak = ui::MakeText(world, "MonthStreakText", page.Handle(), {0.0F, kMonthStreakY, 0.0F},
                               {900.0F, 56.0F}, "", 44.0F)
                      .RefAs<engine::Text>();
    // What the marks mean, in words beside each.
    const auto key = [&](const char* name, float x, engine::SpriteRef mark, engine::Color colour,
                         texts::Message label) {
        // The label is 170 wide and centred 110 to the right, so it starts at x + 25, 7 units past
        // the mark's edge at x + 18. A whole entry covers x - 18 to x + 195.
        ui::MakeImage(world, std::string(name) + "Mark", page.Handle(), {x, kMonthKeyY, 0.0F},
                      kMonthMarkSize, colour, std::move(mark))
            .raycastTarget = false;
        ui::MakeText(world, std::string(name) + "Text", page.Handle(),
                     {x + 110.0F, kMonthKeyY, 0.0F}, {170.0F, 48.0F}, Tr(world.GetEngine())(label),
                     38.0F);
    };
    // The two entries cover -298 to -85 and 42 to 255, so a longer label has little room before it
    // needs a wider box.
    key("MonthKeyCleared", -280.0F, cleared, kPrimary, texts::kMonthCleared);
    key("MonthKeyPlayed", 60.0F, played, kFailColour, texts::kPlayed);
    // The buttons outlive this function, so their closures copy this reference and look the view
    // up at the tap; a raw reference to the parameter would dangle if the component were
    // destroyed.
    const engine::Ref<MonthView> handler = view.RefAs<MonthView>();
    const auto button = [&](const char* name, float x, engine::Color colour, texts::Message label,
                            auto action) -> engine::GameObject& {
        // Shared by the three page buttons, which differ in place, colour, caption and action. The
        // inner closure copies the action, because the outer one captures by reference and is gone
        // when a tap comes.
        return ui::MakeButton(
            world, name, page.Handle(), {x, kMonthButtonY, 0.0F}, kMonthButtonSize, colour,
            Tr(world.GetEngine())(label), 56.0F,
            [handler, action] {
                if (MonthView* target = handler.Get()) {
                    action(*target);
                }
            },
            kWideButtonPicture);
    };
    view.earlierButton = button("MonthEarlierButton", -kMonthButtonPitch, kSecondary,
                                texts::kEarlier, [](MonthView& v) { v.Step(-1); })
                             .Handle();
    // Escape and a controller's B press it: the result's Menu under the page is not shown.
    button("MonthBackButton", 0.0F, kPrimary, texts::kBack, [](MonthView& v) { v.Close(); })
        .GetComponent<engine::Button>()
        ->backsOut = true;
    view.laterButton =
        button("MonthLaterButton", kMonthButtonPitch, kSecondary, texts::kLater, [](MonthView& v) {
            v.Step(1);
        }).Handle();
    // The view gets the same pictures and colours that the key was drawn with, so the marks on the
    // days match their explanation. Change one and the other has to follow.
    view.clearedMark = cleared;
    view.playedMark = played;
    view.clearedColour = kPrimary;
    view.playedColour = kFailColour;
    // Hidden until the result's month button calls Open; until then the result under it is what
    // the player sees.
    page.SetActive(false);
}

// One shuffle button under each tray slot, shown only while a rewarded video is ready.
ObjectHandle BuildShuffleButtons(engine::World& world, ObjectHandle parent,
                                 const BoardObjects& board,
                                 const engine::Ref<GameUIManager>& buttons, ShapeLayout& layout) {
    // A common parent lets GameUIManager show or hide the three buttons with a single handle.
    engine::GameObject& base =
        ui::MakeNode(world, "ShuffleButtonBase", parent, {}, BoardLayout::kCanvasSize);
    // Slot 1 is the middle one, so subtracting 1 centres the row on the tray. Upright the buttons
    // land at x -340, 0 and 340 and y -560 - 225 = -785; sideways at 160, 500 and 840 and y -285.
    const auto under = [](engine::Vec3 tray, int slot) {
        return engine::Vec3{tray.x + static_cast<float>(slot - 1) * BoardLayout::kSlotPitch,
                            tray.y - BoardLayout::kShuffleButtonDrop, 0.0F};
    };
    for (int i = 0; i < static_cast<int>(board.slots.size()); ++i) {
        const Shaped place{under(BoardLayout::kTrayCentre, i),
                           under(BoardLayout::kSidewaysTrayCentre, i)};
        // Built at the upright place; the sideways one takes effect through the layout entry added
        // after it. The closure copies i, so each button reports its own slot and not the loop's
        // final value.
        engine::GameObject& button = ui::MakeButton(
            world, "ShuffleButton" + std::to_string(i), base.Handle(), place.upright,
            BoardLayout::kShuffleButtonSize, kShuffle, Tr(world.GetEngine())(texts::kShuffle),
            52.0F,
            [buttons, i] {
                if (GameUIManager* target = buttons.Get()) {
                    target->OnClickShuffleButton(i);
                }
            },
            kLowButtonPicture);
        layout.Place(button.Handle(), place);
    }
    base.SetActive(false);
    return base.Handle();
}

// Returns only the loader: the canvas and the indicator are reached later by name, "LoadingCanvas"
// and "NowLoading", when the layout is set up, so those names have to stay as they are.
engine::Ref<SceneLoader> BuildLoader(engine::World& world, engine::Ref<engine::Camera> camera) {
    // Its own canvas above the menu's, so the indicator covers everything while it is up.
    engine::GameObject& canvasObject = world.CreateObject("LoadingCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceSize = BoardLayout::kCanvasSize;
    canvas.camera = std::move(camera);
    canvas.sortingOrder = 100;

    engine::GameObject& indicator = ui::MakeImage(world, "NowLoading", canvasObject.Handle(), {},
                                                  BoardLayout::kCanvasSize, kDim)
                                        .Object();
    ui::MakeText(world, "NowLoadingText", indicator.Handle(), {0.0F, 80.0F, 0.0F}, {800.0F, 120.0F},
                 Tr(world.GetEngine())(texts::kLoading), 72.0F);
    engine::GameObject& frame = ui::MakeImage(world, "LoadingBarFrame", indicator.Handle(),
                                              {0.0F, -60.0F, 0.0F}, {640.0F, 48.0F}, kBarFrame)
                                    .Object();
    // The bar is 20 units narrower and 16 lower than its frame, which leaves a border of 10 at the
    // ends and 8 above and below when it is full.
    auto& bar = ui::MakeImage(world, "LoadingBar", frame.Handle(), {}, {620.0F, 32.0F}, kBar);

    // The loader sits on an object of its own and not under the indicator, so switching the
    // indicator off does not switch the loader off with it.
    auto& loader = world.CreateObject("Loader").AddComponent<SceneLoader>();
    loader.SceneLoadingUI = indicator.Handle();
    loader.progressBarBase = frame.Handle();
    loader.progressBar = bar.RefAs<engine::Image>();
    return loader.RefAs<SceneLoader>();
}

// What the adverts say for a moment: over the middle of the game and of the menu alike (its
// canvas lies above the menu's and under the loading indicator), taking no tap.
ObjectHandle BuildAdNotice(engine::World& world, engine::Ref<engine::Camera> camera) {
    engine::GameObject& canvasObject = world.CreateObject("AdNoticeCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceSize = BoardLayout::kCanvasSize;
    canvas.camera = std::move(camera);
    canvas.sortingOrder = 50;

    engine::Image& notice =
        ui::MakePicture(world, "AdNotice", canvasObject.Handle(), BoardLayout::kFieldCentre,
                        {960.0F, 150.0F}, kPanel, "UI/Panel");
    notice.raycastTarget = false;
    ui::MakeText(world, "AdNoticeText", notice.Handle(), {}, {900.0F, 110.0F},
                 Tr(world.GetEngine())(texts::kVideoCouldNotPlay), 52.0F);
    // Only the notice is hidden, not its canvas, so activating the returned handle is enough to
    // bring it up.
    notice.Object().SetActive(false);
    return notice.Handle();
}

}  // namespace

// Order matters here: the board comes first because the rest hangs from its canvas, and then the
// screens, since the play loop and the results are parented to them. Components follow, each after
// those it refers to, then the tap handlers, and the layout is applied at the very end.
void BuildGameScene(engine::World& world) {
    // Named, so that it lasts until the function returns. Components below are added first and
    // given their references afterwards; a creation hook running straight from AddComponent would
    // find those references empty.
    const engine::World::BuildScope scope(world);
    const BoardObjects board = BuildBoard(world);
    const ObjectHandle canvas = board.canvas.Object();

    // The game's own interface: shown while a game is on, hidden under the menu.
    engine::GameObject& staticUi =
        ui::MakeNode(world, "GameStaticUI", canvas, {}, BoardLayout::kCanvasSize);
    // The new parent lies at the canvas centre with the canvas's size, so places measured from the
    // canvas centre mean the same under it.
    board.scoreText.Object()->SetParent(staticUi.Handle(), false);
    // A clear's text belongs to a game: under the menu the demonstration's would cross the
    // menu's own texts.
    board.deleteScoreText.Object()->SetParent(staticUi.Handle(), false);
    board.gainText.Object()->SetParent(staticUi.Handle(), false);
    // Made empty and hidden, like the hint after it. PlaySequenceBehaviour receives both as object
    // handles, so it can switch them on as well as reach their texts.
    engine::GameObject& best =
        ui::MakeText(world, "BestText", staticUi.Handle(), BoardLayout::kBestTextPosition,
                     {300.0F, 70.0F}, "", 48.0F)
            .Object();
    best.SetActive(false);
    engine::GameObject& hint =
        ui::MakeText(world, "HintText", staticUi.Handle(), BoardLayout::kHintTextPosition,
                     {900.0F, 56.0F}, "", 40.0F)
            .Object();
    hint.SetActive(false);
    staticUi.SetActive(false);
    // The same node also goes to MultipleSceneManager below, so two components hold the handle to
    // the game's interface.
    board.placement->gameStaticUI = staticUi.Handle();
    board.placement->canvas = board.canvas;
    board.placement->menuScale = BoardLayout::kMenuBoardScale;

    std::array<ObjectHandle, 5> screens;
    // The screens are siblings under the board's canvas, made after the static interface and so
    // drawn over it.
    for (std::size_t i = 0; i < screens.size(); ++i) {
        screens[i] =
            ui::MakeNode(world, kScreenNames[i], canvas, {}, BoardLayout::kCanvasSize).Handle();
    }
    const ObjectHandle playScreen = screens[static_cast<std::size_t>(GAME_SEQUENCE::PLAY)];
    const ObjectHandle resultScreen = screens[static_cast<std::size_t>(GAME_SEQUENCE::RESULT)];
    // The drag loop follows the pointer only while its screen, PLAY's, is shown.
    board.puzzle->SetParent(playScreen, false);
    const ResultTexts results = BuildResults(world, resultScreen);

    const engine::Ref<SceneLoader> loader = BuildLoader(world, board.mainCamera);
    engine::GameObject& adsObject = world.CreateObject("AdsManager");
    auto& client = adsObject.AddComponent<AdNetworkClient>();
    auto& ads = adsObject.AddComponent<AdsManager>();
    ads.adNetworkClient = client.RefAs<AdNetworkClient>();
    ads.videoFailedNotice = BuildAdNotice(world, board.mainCamera);
    world.CreateObject("SocialSdk").AddComponent<SocialSdkManager>();

    engine::GameObject& system = world.CreateObject("GameSystem");
    auto& layout = system.AddComponent<ShapeLayout>();
    // The loading canvas is looked up by name, so BuildLoader must already have run. Both canvases
    // were given the upright reference size when built.
    layout.canvases = {canvas, world.Find("LoadingCanvas", true)};
    layout.camera = board.mainCamera.Object();
    // Sideways, the header lies between the Menu and sound buttons: a long day's name shrinks
    // to the room between them.
    layout.Place(board.scoreText.Object(),
                 {BoardLayout::kScoreTextPosition, BoardLayout::kSidewaysScoreTextPosition,
                  BoardLayout::kScoreTextSize, BoardLayout::kSidewaysScoreTextSize, true});
    // Positions only, as for the hint: these texts keep one size in both shapes, unlike the score
    // text, which narrows from 1000 to 440 units to fit the column.
    layout.Place(best.Handle(),
                 {BoardLayout::kBestTextPosition, BoardLayout::kSidewaysBestTextPosition});
    layout.Place(hint.Handle(),
                 {BoardLayout::kHintTextPosition, BoardLayout::kSidewaysHintTextPosition});
    // Nodes the builders above made, found by name, with their places in either shape.
    struct Placed {
        // Has to match the name given at creation exactly. Renaming the panel, the shade or the
        // loading indicator in its builder also means changing the table here, as the compiler
        // cannot notice a mismatch.
        std::string_view name;
        Shaped place;
    };
    static constexpr std::array<Placed, 5> kPlacedByName{{
        {"DeleteScoreTextFrom",
         {BoardLayout::kDeleteScoreFrom, BoardLayout::kSidewaysDeleteScoreFrom}},
        {"DeleteScoreTextTo", {BoardLayout::kDeleteScoreTo, BoardLayout::kSidewaysDeleteScoreTo}},
        {"ResultPanel", {BoardLayout::kFieldCentre, BoardLayout::kSidewaysFieldCentre}},
        {"TrayShade", {BoardLayout::kTrayCentre, BoardLayout::kSidewaysTrayCentre}},
        {"NowLoading", {{}, {}, BoardLayout::kCanvasSize, BoardLayout::kSidewaysCanvasSize, true}},
    }};
    // Runs after the board, the results and the loader are built, since a node must exist to be
    // found. The loading indicator's entry also changes its size, so that its dimming covers the
    // 2000 by 1080 sideways canvas.
    for (const Placed& placed : kPlacedByName) {
        layout.Place(world.Find(placed.name, true), placed.place);
    }
    auto& composition = system.AddComponent<MultipleSceneManager>();
    composition.gameStaticUI = staticUi.Handle();
    composition.sceneLoader = loader;
    auto& sequence = system.AddComponent<GameSequence>();

    // Gets the field and the tray twice over: as components to work with, and as the arrays of
    // their cell and slot objects, in the order in which the board numbered them.
    auto& aware = system.AddComponent<AwareSequenceBehaviour>();
    aware.selectPanelSpace = board.selectPanelSpace;
    aware.selectPanelObj = board.slots;
    aware.stagePanel = board.stagePanel;
    aware.stagePanelObj = board.cells;
    aware.holdUICopySpace = board.holdUICopySpace;

    auto& countDown = system.AddComponent<CountDownSequenceBehaviour>();
    countDown.puzzleBehaviour = board.puzzleBehaviour;
    // Shares one PuzzleBehaviour with the count-down before it and the result after it, so the
    // three stages act on the same game.
    auto& play = system.AddComponent<PlaySequenceBehaviour>();
    play.puzzleBehaviour = board.puzzleBehaviour;
    play.scoreText = board.scoreText;
    play.bestText = best.Handle();
    play.hintText = hint.Handle();
    auto& result = system.AddComponent<ResultSequenceBehaviour>();
    result.resultText = results.result;
    result.puzzleBehaviour = board.puzzleBehaviour;
    result.endlessModeUIBase = results.endless;
    result.stageUIBase = results.stage;
    result.stageEndScreenTitleText = results.title;
    result.stageEndButtonText = results.button;
    result.stageEndTitleImage = results.titleMark;
    result.stageEndButtonImage = results.buttonImage;
    result.stageRetryButton = results.stageRetry;
    result.dailyButtons = results.dailyButtons;
    result.shareText = results.shareText;
    result.clearTitleSprite = ui::LoadSprite(world, "UI/ResultClear");
    result.failTitleSprite = ui::LoadSprite(world, "UI/ResultFail");
    result.clearColour = kPrimary;
    result.failColour = kFailColour;
    // Lives on the system object and not on the page it shows: the page is inactive most of the
    // time, and the month button must reach the component to open it.
    auto& month = system.AddComponent<MonthView>();
    BuildMonthView(world, results, month);
    result.monthView = month.RefAs<MonthView>();

    // Added after the four sequence behaviours because it takes a reference to each of them, along
    // with the screens in GAME_SEQUENCE order.
    auto& manager = system.AddComponent<GameManager>();
    manager.sceneLoader = loader;
    manager.multipleSceneManager = composition.RefAs<MultipleSceneManager>();
    manager.gameSequence = sequence.RefAs<GameSequence>();
    manager.sequenceUIObj = screens;
    manager.awareSequenceBehaviour = aware.RefAs<AwareSequenceBehaviour>();
    manager.countDownSequenceBehaviour = countDown.RefAs<CountDownSequenceBehaviour>();
    manager.playSequenceBehaviour = play.RefAs<PlaySequenceBehaviour>();
    manager.resultSequenceBehaviour = result.RefAs<ResultSequenceBehaviour>();

    auto& buttons = system.AddComponent<GameUIManager>();
    buttons.adsManager = ads.RefAs<AdsManager>();
    buttons.multipleSceneManager = manager.multipleSceneManager;
    buttons.gameManager = manager.RefAs<GameManager>();
    buttons.selectPanelSpace = board.selectPanelSpace;
    buttons.puzzleBehaviour = board.puzzleBehaviour;
    // Taken once the component exists and copied into each tap closure below, which is why the
    // shuffle buttons could not be built earlier with the rest of the interface.
    const engine::Ref<GameUIManager> handlers = buttons.RefAs<GameUIManager>();
    // Parented to the static interface, so the shuffle buttons vanish with it under the menu even
    // if their own base is active.
    buttons.shuffleButtonBase =
        BuildShuffleButtons(world, staticUi.Handle(), board, handlers, layout);
    // Stage, daily and endless retry share one handler; which of them can be tapped depends on the
    // layout that is shown.
    for (const ObjectHandle& retry : results.retry) {
        Bind(*retry, handlers, &GameUIManager::OnClickRetryButton);
    }
    Bind(*results.share, handlers, &GameUIManager::OnClickShareButton);
    // Bound by hand because Bind accepts only GameUIManager's methods and this tap goes to the
    // month view. It follows the same rule: look the target up at the tap and do nothing if it is
    // gone.
    results.month->AddComponent<engine::Button>([view = month.RefAs<MonthView>()] {
        if (MonthView* target = view.Get()) {
            target->Open();
        }
    });
    // ResultSequenceBehaviour holds the same label, so a change to the share button's caption can
    // come from either component.
    buttons.shareText = results.shareText;
    // Escape and a gamepad's B leave a game for the menu, in play and at the result.
    for (const ObjectHandle& toMenu : results.toMenu) {
        Bind(*toMenu, handlers, &GameUIManager::OnClickToMenuButton).backsOut = true;
    }
    // During play a small control leaves the game for the menu.
    engine::GameObject& toMenu = ui::MakeLabelledBox(
        world, "PlayToMenuButton", playScreen, kPlayMenuButtonPlace.upright, kPlayMenuButtonSize,
        kSecondary, Tr(world.GetEngine())(texts::kMenu), 52.0F, kLowButtonPicture);
    // A child of the play screen, so it is there only while that screen is shown; the result has
    // its own menu buttons for backing out.
    Bind(toMenu, handlers, &GameUIManager::OnClickToMenuButton).backsOut = true;
    layout.Place(toMenu.Handle(), kPlayMenuButtonPlace);
    layout.Place(BuildSoundButton(world, playScreen, kPlaySoundButtonPlace.upright).Handle(),
                 kPlaySoundButtonPlace);
    // Comes after the last Place call. The controls were built at their upright places, and this
    // is what puts the registered ones where the current screen shape wants them before the scene
    // is first seen.
    layout.Apply();
}

// Only ties names to builders; nothing is built until a scene is asked for. "Main" also passes a
// preparing function, which the game scene does without.
void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(std::string(kFirstScene), BuildGameScene);
    scenes.Register("Main", BuildMenuScene, PrepareMenuScene);
}

}  // namespace game
